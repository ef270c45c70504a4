#include "Processor.h"

#include "DspMath.h"
#include "GainComputerDispatch.h"
#include "SideChainEq.h"

#include <cmath>

namespace
{
constexpr float tiltQ = 0.1f;

// The wet fade-in grows by this factor per processed channel and sample: about 0.1 s from
// 0.1 to 1 whatever the processing rate.
double fadeFactor(double rate) noexcept
{
    return 1.0 + clampPassingNan(1.0 - std::exp(-1.0 / (0.1 * rate)), 1e-7, 0.1);
}

inline float filtered(SmoothedBiquad& filter, double x) noexcept
{
    return filter.processSample((float) x);
}

// A meter accumulator takes a value only when it is larger; a NaN never is.
inline void keepLarger(double& meter, double value) noexcept
{
    meter = value > meter ? value : meter;
}
} // namespace

void Processor::updateSideChainEq(int channel, const ParameterSnapshot& snapshot, double rate) noexcept
{
    const auto* setting = findSideChainEqSetting(snapshot.sideChainMode);
    if (setting == nullptr)
        return;

    const auto c = (size_t) channel;
    sideChainEq[c].design(rate, setting->frequencyHz, setting->q, setting->gainDb, setting->type);
    sideChainEqToMain[c].design(rate, setting->frequencyHz, setting->q, setting->gainDb, setting->type);
}

void Processor::setUpBlockFilters(const ParameterSnapshot& snapshot, double rate, bool firstBlock) noexcept
{
    const auto tiltDb = snapshot.feedbackTilt;
    if (firstBlock || !(tiltDb == (double) lastTilt))
    {
        lastTilt = (float) tiltDb;
        for (auto& filter : tiltFilters)
        {
            filter.clearHistory();
            filter.design(rate, 0.0f, tiltQ, (float) tiltDb, tilt);
        }
    }

    if (firstBlock || snapshot.sideChainMode != lastSideChainMode)
    {
        lastSideChainMode = snapshot.sideChainMode;
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto c = (size_t) channel;
            updateSideChainEq(channel, snapshot, rate);
            sideChainEq[c].clearHistory();
            blackScholesPreFilters[c].clearHistory();
            sideChainEqToMain[c].clearHistory();
        }
    }

    if (firstBlock)
    {
        for (size_t k = 0; k < 2; ++k)
        {
            modulatedDelays[k].prepare((float) rate);
            modulatedDelays[k + 2].prepare((float) rate);
            modulatedDelays[k].clear();
            modulatedDelays[k + 2].clear();
            setUpOutputFilters((int) k);
            designBlackScholesPreFilter(blackScholesPreFilters[k], rate);
        }
    }
}

Processor::SampleGains Processor::updateSampleGains(double rate) noexcept
{
    SampleGains gains;
    gains.input = inputGainCache(smoothed.inputGainDb);
    gains.sideChain = sideChainGainCache(smoothed.sideChainGainDb);
    gains.output = outputGainCache(smoothed.outputGainDb);

    const double attackCoeff = attackCache(smoothed.attack, rate);
    const double releaseCoeff = releaseCache(smoothed.release, rate);
    for (auto& state : channelStates)
    {
        state.attackCoeff = attackCoeff;
        state.releaseCoeff = releaseCoeff;
    }
    return gains;
}

void Processor::processDsp(juce::dsp::AudioBlock<float> mainBlock, juce::dsp::AudioBlock<float> sideChainBlock,
                           double rate, const ParameterSnapshot& snapshot, bool firstBlock) noexcept
{
    std::array<double, MeterSlot::count> meters {};
    const int channels = (mainBlock.getNumChannels() == 1 || sideChainBlock.getNumChannels() == 1) ? 1 : 2;
    const double allow = snapshot.allowFeedback ? 1.0 : 0.0;

    const double g = fadeFactor(rate);
    double fade = fadeGain.load(std::memory_order_relaxed);
    const bool fadeRunning = fade < 1.0;

    setUpBlockFilters(snapshot, rate, firstBlock);

    // Smoothing stops once a step moves nothing and restarts when a target changes.
    smoothingSettled = smoothingSettled && SmoothedParameters::sameTargets(snapshot, smoothingTarget);
    smoothingTarget = snapshot;

    float* mainData[2] = { mainBlock.getChannelPointer(0), mainBlock.getChannelPointer((size_t) (channels - 1)) };
    const float* keyData[2] = { sideChainBlock.getChannelPointer(0),
                                sideChainBlock.getChannelPointer((size_t) (channels - 1)) };
    const auto numSamples = mainBlock.getNumSamples();

    // The gains and envelope coefficients follow the smoothed values; while those rest, so do
    // they, and they are worked out again only when a smoothing step moves something.
    auto gains = updateSampleGains(rate);
    for (size_t n = 0; n < numSamples; ++n)
    {
        if (!smoothingSettled)
        {
            const bool moved = smoothed.advance(snapshot);
            smoothingSettled = !moved;
            if (moved)
                gains = updateSampleGains(rate);
        }
        const double inGain = gains.input;
        const double scGain = gains.sideChain;

        double dry[2] {};
        double drive[2] {};
        for (int i = 0; i < channels; ++i)
        {
            auto& state = channelStates[(size_t) i];
            state.outputSample = filtered(tiltFilters[(size_t) i], state.outputSample);

            const double x = mainData[i][n];
            dry[i] = x * inGain;
            drive[i] = smoothed.feedback * state.outputSample * allow + dry[i];

            double d = keyData[i][n] * (inGain * scGain);
            if (!snapshot.extSideChain)
            {
                if (allow != 0.0)
                    d = scGain * state.previousWet;
                else
                    d = smoothed.feedback * state.previousWet * scGain + (1.0 - smoothed.feedback) * d;
            }
            state.detectorSample = filtered(sideChainEq[(size_t) i], d);

            runGainComputer(snapshot.algorithm, i, rate);
        }

        // Link toward the larger gain (the channel reducing less) of the channels processed.
        const double gain0 = channelStates[0].gain;
        const double linkTarget = (channels == 2 && channelStates[1].gain > gain0) ? channelStates[1].gain : gain0;

        const double outputGain = gains.output;
        const double storedFade = fadeGain.load(std::memory_order_relaxed);

        for (int j = 0; j < channels; ++j)
        {
            auto& state = channelStates[(size_t) j];
            state.gain = (1.0 - smoothed.stereoLink) * state.gain + smoothed.stereoLink * linkTarget;

            double wet = drive[j] * state.gain;
            if (snapshot.scEqToMain)
                wet = filtered(sideChainEqToMain[(size_t) j], wet);
            state.previousWet = wet;

            wet = wet * outputGain;
            wet = wet * snapshot.internalTrim;
            wet = smoothed.ceiling * hyperbolicTangent(wet / smoothed.ceiling);

            const double x = mainData[j][n];
            double out = (1.0 - smoothed.mix) * x + storedFade * smoothed.mix * wet;
            if (!std::isfinite(out))
                out = 0.0;
            state.outputSample = out;
            mainData[j][n] = (float) out;

            if (fade < 1.0)
                fade = fade * g < 1.0 ? fade * g : 1.0;

            keepLarger(meters[(size_t) MeterSlot::inputPeak(j)], std::abs(dry[j]));
            keepLarger(meters[(size_t) MeterSlot::outputPeak(j)], std::abs(out));
            keepLarger(meters[(size_t) MeterSlot::gainReduction(j)], std::abs(state.gainReductionDb));
        }
    }

    for (int channel = 0; channel < 2; ++channel)
        meters[(size_t) MeterSlot::detectorLevel(channel)] = decibelsToGain(channelStates[(size_t) channel].envelopeDb);
    updateMeters(meters);

    if (fadeRunning)
        fadeGain.store(fade, std::memory_order_relaxed);
}

void Processor::runGainComputer(int algorithm, int channel, double rate) noexcept
{
    const auto c = (size_t) channel;
    GainComputerChannel records { channelStates[c],       rmsSmoothers[c],           modulatedDelays[c],
                                  modulatedDelays[c + 2], blackScholesVolatility[c], blackScholesPreFilters[c] };
    ::runGainComputer(algorithm, records, smoothed, rate);
}
