#pragma once

#include "Algorithms.h"
#include "GainComputers.h"
#include "Lanes.h"
#include "SmoothedBiquad.h"
#include "SmoothedBiquadLanes.h"

// Everything of one channel that some gain computer reads or writes.
struct GainComputerChannel
{
    ChannelState& state;
    EnvelopeSmoother& rms;
    ModulatedDelay& delayA;
    ModulatedDelay& delayB;
    double& blackScholesVolatility;
    SmoothedBiquad& blackScholesPreFilter;
};

// The detector pre-filter of "Black-Scholes" for a processing rate: a -6 dB high shelf at 1 kHz.
void designBlackScholesPreFilter(SmoothedBiquad& filter, double rate) noexcept;

// The channels' gain-computer state as lanes, taken from their records for a run of samples
// and put back after it.
template <typename D> struct GainComputerLanes
{
    using Floats = typename D::Floats;

    GainComputerChannel* channels[D::size] {};
    EnvelopeLanes<D> envelope;
    // The detector sample as the float it came from (the RMS detectors hear that).
    Floats detectorFloats = Floats::broadcast(0.0f);
    EnvelopeSmootherLanes<Floats> rms;
    SmoothedBiquadLanes<Floats> blackScholesPreFilter;

    // The sample the gain computers hear next: from the float the detector equaliser gives, or
    // from a double, which the RMS detectors hear rounded to float.
    void setDetector(Floats sample) noexcept
    {
        detectorFloats = sample;
        envelope.detectorSample = D::fromFloats(sample);
    }
    void setDetector(D sample) noexcept
    {
        detectorFloats = toFloats(sample);
        envelope.detectorSample = sample;
    }

    static GainComputerLanes load(GainComputerChannel* const* records) noexcept
    {
        const ChannelState* states[D::size];
        EnvelopeSmoother* smoothers[D::size];
        SmoothedBiquad* preFilters[D::size];
        GainComputerLanes lanes;
        for (std::size_t k = 0; k < D::size; ++k)
        {
            lanes.channels[k] = records[k];
            states[k] = &records[k]->state;
            smoothers[k] = &records[k]->rms;
            preFilters[k] = &records[k]->blackScholesPreFilter;
        }
        lanes.envelope = EnvelopeLanes<D>::load(states);
        lanes.rms = EnvelopeSmootherLanes<Floats>::load(smoothers);
        lanes.blackScholesPreFilter = SmoothedBiquadLanes<Floats>::load(preFilters);
        return lanes;
    }

    void store() const noexcept
    {
        ChannelState* states[D::size];
        SmoothedBiquad* preFilters[D::size];
        for (std::size_t k = 0; k < D::size; ++k)
        {
            states[k] = &channels[k]->state;
            preFilters[k] = &channels[k]->blackScholesPreFilter;
        }
        envelope.store(states);
        rms.store();
        blackScholesPreFilter.store(preFilters);
    }

    // Runs a one-channel gain computer on each lane's own record in turn.
    template <typename Step> void eachChannel(Step step) noexcept
    {
        for (std::size_t k = 0; k < D::size; ++k)
        {
            auto& channel = *channels[k];
            envelope.storeLane(k, channel.state);
            step(channel);
            envelope.setLane(k, channel.state);
        }
    }
};

// The gain computers as types, so the chain is compiled once per algorithm with its gain
// computer inlined. Each steps every lane by one sample; numbers without an algorithm run
// nothing, so each channel keeps the gain the last one left.
template <int algorithm> struct GainComputer
{
    template <typename D>
    static void step([[maybe_unused]] GainComputerLanes<D>& g, [[maybe_unused]] const SmoothedParameters& p,
                     [[maybe_unused]] double rate) noexcept
    {
        [[maybe_unused]] auto& e = g.envelope;
        if constexpr (algorithm == Algorithm::classic)
            computeGainClassic(e, g.rms, g.detectorFloats, p);
        else if constexpr (algorithm == Algorithm::log2)
            computeGainLog2(e, p);
        else if constexpr (algorithm == Algorithm::linear)
            computeGainLinear(e, p);
        else if constexpr (algorithm == Algorithm::linLog)
            computeGainLinLog(e, p);
        else if constexpr (algorithm == Algorithm::logLin)
            computeGainLogLin(e, p);
        else if constexpr (algorithm == Algorithm::analog)
            computeGainAnalog(e, g.rms, g.detectorFloats, p);
        else if constexpr (algorithm == Algorithm::chaos)
            // The delay lines run channel by channel.
            g.eachChannel([&p](GainComputerChannel& c) { computeGainChaos(c.state, c.delayA, c.delayB, p); });
        else if constexpr (algorithm == Algorithm::blackScholes)
        {
            // The detector through its pre-filter; the model runs channel by channel.
            g.setDetector(g.blackScholesPreFilter.process(g.detectorFloats));
            g.eachChannel([&p, rate](GainComputerChannel& c)
                          { computeGainBlackScholes(c.state, c.blackScholesVolatility, p, rate); });
        }
    }
};

// The number of a value without an algorithm.
constexpr int noGainComputer = 0;

// Calls `visit` with the gain computer of `algorithm`: the one switch on the algorithm number,
// shared by the processing chain (once per block) and everything that runs a gain computer on
// its own (per sample).
template <typename Visit> void withGainComputer(int algorithm, Visit&& visit)
{
    switch (algorithm)
    {
        case Algorithm::classic: visit(GainComputer<Algorithm::classic> {}); return;
        case Algorithm::log2: visit(GainComputer<Algorithm::log2> {}); return;
        case Algorithm::linear: visit(GainComputer<Algorithm::linear> {}); return;
        case Algorithm::linLog: visit(GainComputer<Algorithm::linLog> {}); return;
        case Algorithm::logLin: visit(GainComputer<Algorithm::logLin> {}); return;
        case Algorithm::analog: visit(GainComputer<Algorithm::analog> {}); return;
        case Algorithm::chaos: visit(GainComputer<Algorithm::chaos> {}); return;
        case Algorithm::blackScholes: visit(GainComputer<Algorithm::blackScholes> {}); return;
        default: visit(GainComputer<noGainComputer> {}); return;
    }
}

// One sample of the gain computer of `algorithm` on one channel, as the processing chain runs
// it.
void runGainComputer(int algorithm, GainComputerChannel& channel, const SmoothedParameters& p, double rate) noexcept;
