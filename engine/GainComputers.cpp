/*
 * Gives the one-channel forms of the lane-based gain functions: each scalar argument is broadcast
 * to every lane, the lane version runs, and lane 0 of the result is returned. Channel state goes
 * through a one-element load and store.
 */
#include "GainComputers.h"

namespace
{
// Runs `step` on the channel's values as a single lane and stores what it leaves.
template <typename Step> void onOneChannel(ChannelState& channel, Step step) noexcept
{
    ChannelState* channels[] = { &channel };
    auto lanes = EnvelopeLanes<LibraryDouble>::load(channels);
    step(lanes);
    lanes.store(channels);
}

LibraryDouble single(double x) noexcept
{
    return LibraryDouble::broadcast(x);
}
} // namespace

double levelOfMagnitude(double magnitude) noexcept
{
    // single() yields lanes, so this calls the lane overload rather than recursing into itself.
    return laneOf(levelOfMagnitude(single(magnitude)), 0);
}

void computeGainReduction(ChannelState& channel) noexcept
{
    onOneChannel(channel, [](EnvelopeLanes<LibraryDouble>& c) { computeGainReduction(c); });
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
