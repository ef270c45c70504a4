#include "Processor.h"

#include "DspMath.h"
#include "DspMathLanes.h"
#include "GainComputerDispatch.h"
#include "Lanes.h"
#include "SideChainEq.h"
#include "SmoothedBiquadLanes.h"

#include <cmath>
#include <optional>

namespace
{
constexpr float tiltQ = 0.1f;

// The wet fade-in grows by this factor per processed channel and sample: about 0.1 s from
// 0.1 to 1 whatever the processing rate.
double fadeFactor(double rate) noexcept
{
    return 1.0 + clampPassingNan(1.0 - std::exp(-1.0 / (0.1 * rate)), 1e-7, 0.1);
}

// A meter accumulator takes a value only when it is larger; a NaN never is.
template <typename D> D keepLarger(D meter, D value) noexcept
{
    return largerOf(value, meter);
}

// The per-sample factors of the chain in lanes, with the differences from 1 it takes: the same
// numbers the chain would form from the scalars each sample.
template <typename D> struct FollowedLanes
{
    D inGain, scGain, keyGain, outGain, attackCoeff, releaseCoeff;
    D feedback, oneMinusFeedback, link, oneMinusLink, mix, oneMinusMix, ceiling;

    template <typename Gains> static FollowedLanes of(const Gains& gains, const SmoothedParameters& smoothed) noexcept
    {
        const auto lanes = [](double x) { return D::broadcast(x); };
        return { lanes(gains.input),
                 lanes(gains.sideChain),
                 lanes(gains.input * gains.sideChain),
                 lanes(gains.output),
                 lanes(gains.attackCoeff),
                 lanes(gains.releaseCoeff),
                 lanes(smoothed.feedback),
                 lanes(1.0 - smoothed.feedback),
                 lanes(smoothed.stereoLink),
                 lanes(1.0 - smoothed.stereoLink),
                 lanes(smoothed.mix),
                 lanes(1.0 - smoothed.mix),
                 lanes(smoothed.ceiling) };
    }
};

// A lane of each channel's record field, for the run of a chain, and the lanes put back after it.
template <typename D, typename Record> D gather(Record* const* records, double Record::*field) noexcept
{
    D value = D::broadcast(0.0);
    for (std::size_t k = 0; k < D::size; ++k)
        value = withLane(value, k, records[k]->*field);
    return value;
}

template <typename D, typename Record> void scatter(D value, Record* const* records, double Record::*field) noexcept
{
    for (std::size_t k = 0; k < D::size; ++k)
        records[k]->*field = laneOf(value, k);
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
            // The reset that makes every first block has emptied the lines; this sizes them for
            // the rate the block runs at.
            modulatedDelays[k].prepare((float) rate);
            modulatedDelays[k + 2].prepare((float) rate);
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
    gains.attackCoeff = attackCache(smoothed.attack, rate);
    gains.releaseCoeff = releaseCache(smoothed.release, rate);
    return gains;
}

template <typename D, typename GainComputer>
void Processor::runChain(const ChainRun& run, std::array<double, MeterSlot::count>& meters) noexcept
{
    using F = typename D::Floats;
    constexpr std::size_t channels = D::size;
    const auto& snapshot = run.snapshot;

    // The records of the channels in the run, taken into lanes for the run and put back after.
    ChannelState* states[channels];
    SmoothedBiquad *tilt[channels], *detectorEq[channels], *wetEq[channels];
    GainComputerChannel* gainRecords[channels];
    std::optional<GainComputerChannel> gainChannels[channels];
    for (std::size_t k = 0; k < channels; ++k)
    {
        states[k] = &channelStates[k];
        tilt[k] = &tiltFilters[k];
        detectorEq[k] = &sideChainEq[k];
        wetEq[k] = &sideChainEqToMain[k];
        gainChannels[k].emplace(GainComputerChannel { channelStates[k], rmsSmoothers[k], modulatedDelays[k],
                                                      modulatedDelays[k + 2], blackScholesVolatility[k],
                                                      blackScholesPreFilters[k] });
        gainRecords[k] = &*gainChannels[k];
    }
    auto gainLanes = GainComputerLanes<D>::load(gainRecords);
    auto& envelope = gainLanes.envelope;
    auto tiltLanes = SmoothedBiquadLanes<F>::load(tilt);
    auto detectorEqLanes = SmoothedBiquadLanes<F>::load(detectorEq);
    auto wetEqLanes = SmoothedBiquadLanes<F>::load(wetEq);
    D outputSample = gather<D>(states, &ChannelState::outputSample);
    D previousWet = gather<D>(states, &ChannelState::previousWet);

    // The detector equaliser's pass-through setting skips the arithmetic: the gain computers
    // hear only the magnitude, which is the same.
    const bool detectorEqPasses = detectorEqLanes.passesUnchanged();

    const D zero = D::broadcast(0.0);
    const D allow = D::broadcast(snapshot.allowFeedback ? 1.0 : 0.0);
    const D trim = D::broadcast(snapshot.internalTrim);
    const double g = fadeFactor(run.rate);
    double fade = fadeGain.load(std::memory_order_relaxed);
    const bool fadeRunning = fade < 1.0;
    D inputPeak = zero, outputPeak = zero, reductionPeak = zero;

    // The gains, envelope coefficients and smoothed values as lanes. They follow the smoothing;
    // while it rests, so do they, and they are worked out again only when a step moves something.
    auto gains = updateSampleGains(run.rate);
    auto followed = FollowedLanes<D>::of(gains, smoothed);
    envelope.attackCoeff = followed.attackCoeff;
    envelope.releaseCoeff = followed.releaseCoeff;
    for (std::size_t n = 0; n < run.numSamples; ++n)
    {
        if (!smoothingSettled)
        {
            const bool moved = smoothed.advance(snapshot);
            smoothingSettled = !moved;
            if (moved)
            {
                gains = updateSampleGains(run.rate);
                followed = FollowedLanes<D>::of(gains, smoothed);
                envelope.attackCoeff = followed.attackCoeff;
                envelope.releaseCoeff = followed.releaseCoeff;
            }
        }
        const D feedback = followed.feedback;

        // Detector pass: the drive, the detector sample and the gain computer.
        outputSample = D::fromFloats(tiltLanes.process(toFloats(outputSample)));
        const D x = loadSamples<D>(run.main, n);
        const D dry = x * followed.inGain;
        const D drive = feedback * outputSample * allow + dry;

        D d = zero;
        if (snapshot.extSideChain || !snapshot.allowFeedback)
            d = loadSamples<D>(run.key, n) * followed.keyGain;
        if (!snapshot.extSideChain)
        {
            if (snapshot.allowFeedback)
                d = followed.scGain * previousWet;
            else
                d = feedback * previousWet * followed.scGain + followed.oneMinusFeedback * d;
        }
        const auto detectorIn = toFloats(d);
        envelope.detectorSample = D::fromFloats(detectorEqPasses ? detectorEqLanes.passThrough(detectorIn)
                                                                 : detectorEqLanes.process(detectorIn));
        GainComputer::step(gainLanes, smoothed, run.rate);

        // Output pass: the gains linked toward the larger (the channel reducing less).
        envelope.gain = followed.oneMinusLink * envelope.gain + followed.link * largestLane(envelope.gain);

        D wet = drive * envelope.gain;
        if (snapshot.scEqToMain)
            wet = D::fromFloats(wetEqLanes.process(toFloats(wet)));
        previousWet = wet;

        wet = wet * followed.outGain;
        wet = wet * trim;
        wet = followed.ceiling * hyperbolicTangent(wet / followed.ceiling);

        const double storedFade = fadeGain.load(std::memory_order_relaxed);
        D out = followed.oneMinusMix * x + D::broadcast(storedFade) * followed.mix * wet;
        out = select(isFinite(out), out, zero);
        outputSample = out;
        storeSamples(out, run.main, n);

        // The fade advances once per processed channel and sample.
        for (std::size_t k = 0; k < channels; ++k)
            if (fade < 1.0)
                fade = fade * g < 1.0 ? fade * g : 1.0;

        inputPeak = keepLarger(inputPeak, abs(dry));
        outputPeak = keepLarger(outputPeak, abs(out));
        reductionPeak = keepLarger(reductionPeak, abs(envelope.gainReductionDb));
    }

    gainLanes.store();
    tiltLanes.store(tilt);
    detectorEqLanes.store(detectorEq);
    wetEqLanes.store(wetEq);
    scatter(outputSample, states, &ChannelState::outputSample);
    scatter(previousWet, states, &ChannelState::previousWet);
    // Both records carry the coefficients, whatever the number of channels processed.
    for (auto& state : channelStates)
    {
        state.attackCoeff = gains.attackCoeff;
        state.releaseCoeff = gains.releaseCoeff;
    }

    for (std::size_t k = 0; k < channels; ++k)
    {
        const int channel = (int) k;
        meters[(size_t) MeterSlot::inputPeak(channel)] = laneOf(inputPeak, k);
        meters[(size_t) MeterSlot::outputPeak(channel)] = laneOf(outputPeak, k);
        meters[(size_t) MeterSlot::gainReduction(channel)] = laneOf(reductionPeak, k);
    }

    if (fadeRunning)
        fadeGain.store(fade, std::memory_order_relaxed);
}

void Processor::processDsp(juce::dsp::AudioBlock<float> mainBlock, juce::dsp::AudioBlock<float> sideChainBlock,
                           double rate, const ParameterSnapshot& snapshot, bool firstBlock) noexcept
{
    const bool stereo = mainBlock.getNumChannels() != 1 && sideChainBlock.getNumChannels() != 1;
    setUpBlockFilters(snapshot, rate, firstBlock);

    // Smoothing stops once a step moves nothing and restarts when a target changes.
    smoothingSettled = smoothingSettled && SmoothedParameters::sameTargets(snapshot, smoothingTarget);
    smoothingTarget = snapshot;

    const size_t last = stereo ? 1 : 0;
    ChainRun run { { mainBlock.getChannelPointer(0), mainBlock.getChannelPointer(last) },
                   { sideChainBlock.getChannelPointer(0), sideChainBlock.getChannelPointer(last) },
                   mainBlock.getNumSamples(),
                   rate,
                   snapshot };

    std::array<double, MeterSlot::count> meters {};
    withGainComputer(snapshot.algorithm,
                     [&](auto computer)
                     {
                         using GainComputer = decltype(computer);
                         if (stereo)
                             runChain<StereoDoubles, GainComputer>(run, meters);
                         else
                             runChain<MonoDoubles, GainComputer>(run, meters);
                     });

    for (int channel = 0; channel < 2; ++channel)
        meters[(size_t) MeterSlot::detectorLevel(channel)] = decibelsToGain(channelStates[(size_t) channel].envelopeDb);
    updateMeters(meters);
}
