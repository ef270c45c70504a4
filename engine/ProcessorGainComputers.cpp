#include "Processor.h"

#include "GainComputers.h"

// The gain computers themselves are free functions over a channel's records (GainComputers.h),
// so they can be tested without a processor; these bind them to the processor's state.

void Processor::computeGainReduction(int channel) noexcept
{
    ::computeGainReduction(channelStates[(size_t) channel]);
}

void Processor::computeGainClassic(int channel) noexcept
{
    ::computeGainClassic(channelStates[(size_t) channel], rmsSmoothers[(size_t) channel], smoothed);
}

void Processor::computeGainLog2(int channel) noexcept
{
    ::computeGainLog2(channelStates[(size_t) channel], smoothed);
}

void Processor::computeGainLinear(int channel) noexcept
{
    ::computeGainLinear(channelStates[(size_t) channel], smoothed);
}

void Processor::computeGainLinLog(int channel) noexcept
{
    ::computeGainLinLog(channelStates[(size_t) channel], smoothed);
}

void Processor::computeGainLogLin(int channel) noexcept
{
    ::computeGainLogLin(channelStates[(size_t) channel], smoothed);
}

void Processor::computeGainAnalog(int channel) noexcept
{
    ::computeGainAnalog(channelStates[(size_t) channel], rmsSmoothers[(size_t) channel], smoothed);
}

void Processor::computeGainChaos(int channel) noexcept
{
    const auto c = (size_t) channel;
    ::computeGainChaos(channelStates[c], modulatedDelays[c], modulatedDelays[c + 2], smoothed);
}

void Processor::computeGainBlackScholes(int channel, double rate) noexcept
{
    const auto c = (size_t) channel;
    ::computeGainBlackScholes(channelStates[c], blackScholesVolatility[c], smoothed, rate);
}

// Lives beside the wrappers it calls, so they inline into it: the chain pays one call per
// channel and sample, not two.
void Processor::runGainComputer(int algorithm, int channel, double rate) noexcept
{
    switch (algorithm)
    {
        case 1: computeGainClassic(channel); break;
        case 2: computeGainLog2(channel); break;
        case 3: computeGainLinear(channel); break;
        case 4: computeGainLinLog(channel); break;
        case 5: computeGainLogLin(channel); break;
        case 6: computeGainAnalog(channel); break;
        case 7: computeGainChaos(channel); break;
        case 15:
        {
            auto& state = channelStates[(size_t) channel];
            state.detectorSample =
                (double) blackScholesPreFilters[(size_t) channel].processSample((float) state.detectorSample);
            computeGainBlackScholes(channel, rate);
            break;
        }
        default:
            // Values without a gain computer keep the gain the last one left.
            break;
    }
}
