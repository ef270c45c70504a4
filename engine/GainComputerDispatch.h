#pragma once

#include "Algorithms.h"
#include "ChannelLanes.h"
#include "GainComputers.h"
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
    EnvelopeSmootherLanes<Floats> rms;
    SmoothedBiquadLanes<Floats> blackScholesPreFilter;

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
// computer inlined. Each steps every lane by one sample.
struct ClassicGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        computeGainClassic(g.envelope, g.rms, p);
    }
};

struct Log2GainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        computeGainLog2(g.envelope, p);
    }
};

struct LinearGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        computeGainLinear(g.envelope, p);
    }
};

struct LinLogGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        computeGainLinLog(g.envelope, p);
    }
};

struct LogLinGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        computeGainLogLin(g.envelope, p);
    }
};

struct AnalogGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        computeGainAnalog(g.envelope, g.rms, p);
    }
};

// The delay lines of "Chaos" run channel by channel.
struct ChaosGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double) noexcept
    {
        g.eachChannel([&p](GainComputerChannel& c) { computeGainChaos(c.state, c.delayA, c.delayB, p); });
    }
};

// "Black-Scholes" hears the detector through its pre-filter; the model runs channel by channel.
struct BlackScholesGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>& g, const SmoothedParameters& p, double rate) noexcept
    {
        g.envelope.detectorSample = D::fromFloats(g.blackScholesPreFilter.process(toFloats(g.envelope.detectorSample)));
        g.eachChannel([&p, rate](GainComputerChannel& c)
                      { computeGainBlackScholes(c.state, c.blackScholesVolatility, p, rate); });
    }
};

// Numbers without an algorithm run nothing, so each channel keeps the gain the last one left.
struct NoGainComputer
{
    template <typename D> static void step(GainComputerLanes<D>&, const SmoothedParameters&, double) noexcept {}
};

// Calls `visit` with the gain computer of `algorithm`: the one switch on the algorithm number,
// shared by the processing chain (once per block) and everything that runs a gain computer on
// its own (per sample).
template <typename Visit> void withGainComputer(int algorithm, Visit&& visit)
{
    switch (algorithm)
    {
        case Algorithm::classic: visit(ClassicGainComputer {}); return;
        case Algorithm::log2: visit(Log2GainComputer {}); return;
        case Algorithm::linear: visit(LinearGainComputer {}); return;
        case Algorithm::linLog: visit(LinLogGainComputer {}); return;
        case Algorithm::logLin: visit(LogLinGainComputer {}); return;
        case Algorithm::analog: visit(AnalogGainComputer {}); return;
        case Algorithm::chaos: visit(ChaosGainComputer {}); return;
        case Algorithm::blackScholes: visit(BlackScholesGainComputer {}); return;
        default: visit(NoGainComputer {}); return;
    }
}

// One sample of the gain computer of `algorithm` on one channel, as the processing chain runs
// it.
void runGainComputer(int algorithm, GainComputerChannel& channel, const SmoothedParameters& p, double rate) noexcept;
