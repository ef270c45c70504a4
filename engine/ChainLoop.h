#pragma once

// The per-sample loop of the processing chain (ProcessingChain.h): included by ProcessingChain.cpp
// only, where both the chain's blocks and a copy of them (the silence test) run it.

#include "DspMath.h"
#include "DspMathLanes.h"
#include "GainComputerDispatch.h"
#include "Lanes.h"
#include "ProcessingChain.h"
#include "SmoothedBiquadLanes.h"

#include <cmath>
#include <optional>

namespace chain_loop
{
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
// numbers the chain would form from the scalars each sample. A multiplication by a factor of
// exactly 1 gives its other operand's bits, NaN and signed zeros included; where such a factor
// lies on the way from one sample's detector to the next, the chain skips it, and the flags say
// where. At the defaults they all hold.
template <typename D> struct FollowedLanes
{
    D inGain, scGain, keyGain, outGain, attackCoeff, releaseCoeff;
    D feedback, oneMinusFeedback, link, oneMinusLink, mix, oneMinusMix, ceiling;
    bool scGainIsOne, ceilingIsOne, linkIsFull, feedbackIsZero;

    static FollowedLanes of(const SampleGains& gains, const SmoothedParameters& smoothed) noexcept
    {
        const auto lanes = [](double x) { return D::broadcast(x); };
        const double keyGain = gains.input * gains.sideChain;
        return { lanes(gains.input),
                 lanes(gains.sideChain),
                 lanes(keyGain),
                 lanes(gains.output),
                 lanes(gains.attackCoeff),
                 lanes(gains.releaseCoeff),
                 lanes(smoothed.feedback),
                 lanes(1.0 - smoothed.feedback),
                 lanes(smoothed.stereoLink),
                 lanes(1.0 - smoothed.stereoLink),
                 lanes(smoothed.mix),
                 lanes(1.0 - smoothed.mix),
                 lanes(smoothed.ceiling),
                 gains.sideChain == 1.0,
                 smoothed.ceiling == 1.0,
                 smoothed.stereoLink == 1.0,
                 smoothed.feedback == 0.0 };
    }
};

// x × factor, skipped where the factor is exactly 1.
template <typename D> SINEWHORL_INLINE D scaled(D x, D factor, bool factorIsOne) noexcept
{
    return factorIsOne ? x : x * factor;
}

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
} // namespace chain_loop

template <typename D, typename GainComputer>
void ProcessingChain::runChain(std::array<ChannelBlocks, 2>& blocks, const ChainRun& run,
                               const ParameterSnapshot& snapshot, BlockMeters& meters) noexcept
{
    using namespace chain_loop;
    using F = typename D::Floats;
    constexpr std::size_t count = D::size;

    // The blocks of the channels in the run, taken into lanes for the run and put back after.
    ChannelState* states[count];
    SmoothedBiquad *tilt[count], *detectorEq[count], *wetEq[count];
    GainComputerChannel* gainRecords[count];
    std::optional<GainComputerChannel> gainChannels[count];
    for (std::size_t k = 0; k < count; ++k)
    {
        states[k] = &blocks[k].state;
        tilt[k] = &blocks[k].tilt;
        detectorEq[k] = &blocks[k].detectorEq;
        wetEq[k] = &blocks[k].wetEq;
        gainChannels[k].emplace(gainComputerRecords(blocks[k], delays[k]));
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
    double fade = fadeGain;
    const bool fadeRunning = fade < 1.0;
    // The wet signal takes the fade as it stood when the block began.
    const D storedFade = D::broadcast(fadeGain);
    D inputPeak = zero, outputPeak = zero, reductionPeak = zero;

    // The gains, envelope coefficients and smoothed values as lanes. They follow the smoothing;
    // while it rests, so do they, and they are worked out again only when a step moves something.
    auto gains = followed.gains(run.rate);
    auto factors = FollowedLanes<D>::of(gains, followed.smoothed());
    envelope.attackCoeff = factors.attackCoeff;
    envelope.releaseCoeff = factors.releaseCoeff;
    for (std::size_t n = 0; n < run.numSamples; ++n)
    {
        if (followed.step(snapshot))
        {
            gains = followed.gains(run.rate);
            factors = FollowedLanes<D>::of(gains, followed.smoothed());
            envelope.attackCoeff = factors.attackCoeff;
            envelope.releaseCoeff = factors.releaseCoeff;
        }
        const D feedback = factors.feedback;

        // Detector pass: the drive, the detector sample and the gain computer.
        outputSample = D::fromFloats(tiltLanes.process(toFloats(outputSample)));
        const D x = loadSamples<D>(run.main, n);
        const D dry = x * factors.inGain;
        // Without feedback, or with it not allowed, the feedback term is a zero (the carried
        // output is always finite), which leaves any dry sample but a zero as it is: the drive
        // then waits for nothing of the previous sample.
        const bool noFeedbackTerm = factors.feedbackIsZero || !snapshot.allowFeedback;
        const D drive = noFeedbackTerm && allOf(dry != zero) ? dry : feedback * outputSample * allow + dry;

        D d = zero;
        if (snapshot.extSideChain || !snapshot.allowFeedback)
            d = loadSamples<D>(run.key, n) * factors.keyGain;
        if (!snapshot.extSideChain)
        {
            if (snapshot.allowFeedback)
                d = scaled(previousWet, factors.scGain, factors.scGainIsOne);
            else
                d = scaled(feedback * previousWet, factors.scGain, factors.scGainIsOne) + factors.oneMinusFeedback * d;
        }
        const auto detectorIn = toFloats(d);
        gainLanes.setDetector(detectorEqPasses ? detectorEqLanes.passThrough(detectorIn)
                                               : detectorEqLanes.process(detectorIn));
        GainComputer::step(gainLanes, followed.smoothed(), run.rate);

        // Output pass: the gains linked toward the larger (the channel reducing less). Fully
        // linked, 0 × gain + largest is the largest itself wherever every gain is a positive
        // number.
        const D largest = largestLane(envelope.gain);
        if (factors.linkIsFull &&
            allOf((envelope.gain > zero) & (envelope.gain <= D::constant(lane_constants::largestDouble))))
            envelope.gain = largest;
        else
            envelope.gain = factors.oneMinusLink * envelope.gain + factors.link * largest;

        D wet = drive * envelope.gain;
        if (snapshot.scEqToMain)
            wet = D::fromFloats(wetEqLanes.process(toFloats(wet)));
        previousWet = wet;

        wet = wet * factors.outGain;
        wet = wet * trim;
        // A ceiling of exactly 1 divides and multiplies by 1: the soft ceiling is tanh alone.
        wet =
            factors.ceilingIsOne ? hyperbolicTangent(wet) : factors.ceiling * hyperbolicTangent(wet / factors.ceiling);

        D out = factors.oneMinusMix * x + storedFade * factors.mix * wet;
        const auto finite = isFinite(out);
        if (!allOf(finite))
            out = select(finite, out, zero);
        outputSample = out;
        storeSamples(out, run.main, n);

        // The fade advances once per processed channel and sample.
        for (std::size_t k = 0; k < count; ++k)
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
    for (auto& channel : blocks)
    {
        auto& state = channel.state;
        state.attackCoeff = gains.attackCoeff;
        state.releaseCoeff = gains.releaseCoeff;
    }

    for (std::size_t k = 0; k < count; ++k)
    {
        const int channel = (int) k;
        meters[(size_t) MeterSlot::inputPeak(channel)] = laneOf(inputPeak, k);
        meters[(size_t) MeterSlot::outputPeak(channel)] = laneOf(outputPeak, k);
        meters[(size_t) MeterSlot::gainReduction(channel)] = laneOf(reductionPeak, k);
    }

    if (fadeRunning)
        fadeGain = fade;
}
