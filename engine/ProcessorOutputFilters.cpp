#include "Processor.h"

namespace
{
constexpr float ultrasonicCornerHz = 20000.0f;
constexpr float ultrasonicQ = 0.7f;

// The 20 kHz low-pass runs where half the host rate lies at least 10 % above its corner: from
// 44 kHz up, which keeps 44.1 kHz (10.25 %) on the intended design, its poles at radius 0.81.
// Below that the corner crowds half the rate: the poles run out toward the unit circle (they
// reach it at 40 kHz, where the design turns unstable), the low-pass eats into audible content,
// and there is no ultrasonic band left to remove, so the stage passes the signal unchanged.
constexpr int lowestUltrasonicFilterRate = 44000;

bool hasUltrasonicBand(int hostRate) noexcept
{
    return hostRate >= lowestUltrasonicFilterRate;
}
} // namespace

void Processor::setUpOutputFilters(int channel) noexcept
{
    const auto k = (size_t) channel;
    dcBlockers[k].setUp(hostSampleRate);
    if (hasUltrasonicBand(hostSampleRate))
        ultrasonicFilters[k].design((double) hostSampleRate, ultrasonicCornerHz, ultrasonicQ, 0.0f, lowPass);
    ultrasonicFilters[k].clearHistory();
}

void Processor::applyOutputFilters(juce::dsp::AudioBlock<float> block, bool filterDc, bool filterUltrasonics) noexcept
{
    const size_t channels = block.getNumChannels() < 2 ? block.getNumChannels() : 2;
    const size_t numSamples = block.getNumSamples();

    // The channels share no state, so running each channel through in turn gives the same
    // samples as interleaving them, with the data walked in order.
    if (filterDc)
        for (size_t c = 0; c < channels; ++c)
        {
            float* samples = block.getChannelPointer(c);
            for (size_t n = 0; n < numSamples; ++n)
                samples[n] = (float) dcBlockers[c].process((double) samples[n]);
        }

    if (filterUltrasonics && hasUltrasonicBand(hostSampleRate))
        for (size_t c = 0; c < channels; ++c)
        {
            float* samples = block.getChannelPointer(c);
            for (size_t n = 0; n < numSamples; ++n)
                samples[n] = ultrasonicFilters[c].processSample(samples[n]);
        }
}
