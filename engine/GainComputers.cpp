#include "GainComputers.h"

namespace
{
// Runs `step` on the channel's values as a single lane and stores what it leaves.
template <typename Step> void onOneChannel(ChannelState& channel, Step step) noexcept
{
    ChannelState* channels[] = { &channel };
    auto lanes = EnvelopeLanes<MonoDoubles>::load(channels);
    step(lanes);
    lanes.store(channels);
}

// The same with the channel's RMS detector.
template <typename Step> void onOneChannel(ChannelState& channel, EnvelopeSmoother& rms, Step step) noexcept
{
    EnvelopeSmoother* smoothers[] = { &rms };
    auto rmsLanes = EnvelopeSmootherLanes<MonoDoubles::Floats>::load(smoothers);
    onOneChannel(channel, [&](EnvelopeLanes<MonoDoubles>& lanes) { step(lanes, rmsLanes); });
    rmsLanes.store();
}

MonoDoubles single(double x) noexcept
{
    return MonoDoubles::broadcast(x);
}
} // namespace

double levelOfMagnitude(double magnitude) noexcept
{
    return laneOf(levelOfMagnitude(single(magnitude)), 0);
}

void computeGainReduction(ChannelState& channel) noexcept
{
    onOneChannel(channel, [](EnvelopeLanes<MonoDoubles>& c) { computeGainReduction(c); });
}

double signedPow3(double a, double b) noexcept
{
    return laneOf(gain_lanes::signedPow3(single(a), b), 0);
}

double log2AttackScale(double h, double gamma) noexcept
{
    return laneOf(gain_lanes::log2AttackScale(single(h), gamma), 0);
}

double log2ReleaseScale(double h, double lambda) noexcept
{
    return laneOf(gain_lanes::log2ReleaseScale(single(h), lambda), 0);
}

void computeGainClassic(ChannelState& channel, EnvelopeSmoother& rms, const SmoothedParameters& p) noexcept
{
    onOneChannel(channel, rms, [&p](auto& c, auto& r) { computeGainClassic(c, r, p); });
}

void computeGainLog2(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    onOneChannel(channel, [&p](auto& c) { computeGainLog2(c, p); });
}

void computeGainLinear(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    onOneChannel(channel, [&p](auto& c) { computeGainLinear(c, p); });
}

void computeGainLinLog(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    onOneChannel(channel, [&p](auto& c) { computeGainLinLog(c, p); });
}

void computeGainLogLin(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    onOneChannel(channel, [&p](auto& c) { computeGainLogLin(c, p); });
}

void computeGainAnalog(ChannelState& channel, EnvelopeSmoother& rms, const SmoothedParameters& p) noexcept
{
    onOneChannel(channel, rms, [&p](auto& c, auto& r) { computeGainAnalog(c, r, p); });
}
