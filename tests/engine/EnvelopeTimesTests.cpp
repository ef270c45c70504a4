#include "EnvelopeTimes.h"

#include <gtest/gtest.h>

#include <cmath>

// The attack and release controls: control c of a full scale F gives F (c / F)^2 ms, and the
// per-sample coefficient makes a one-pole follower reach 1 - 1/e of a step in that time.
namespace
{
// Samples a one-pole follower with coefficient `c` takes to cover 1 - 1/e of a step (possibly
// fractional): its remaining distance after n samples is c^n.
double timeConstantInSamples(double c)
{
    return -1.0 / std::log(c);
}
} // namespace

TEST(EnvelopeTimes, ControlsMapToTimesOnASquareLaw)
{
    constexpr double rate = 48000.0;
    const struct
    {
        double control, fullScaleMs, timeMs;
    } cases[] = {
        { 48.0, 240.0, 9.6 },    // the default Attack Time
        { 64.0, 400.0, 10.24 },  // the default Release Time
        { 240.0, 240.0, 240.0 }, // full scale
        { 12.0, 240.0, 0.6 },    // the attack menu's second value
        { 500.0, 400.0, 400.0 }, // beyond full scale: clamped
    };
    for (const auto& c : cases)
    {
        const double coefficient = envelopeCoefficient(c.control, c.fullScaleMs, rate);
        EXPECT_NEAR(timeConstantInSamples(coefficient), c.timeMs / 1000.0 * rate, 1e-9 * rate)
            << c.control << " of " << c.fullScaleMs;
    }
}

TEST(EnvelopeTimes, ATimeOfZeroIsAnInstantEnvelope)
{
    for (double control : { 0.0, -5.0 })
        EXPECT_EQ(envelopeCoefficient(control, 240.0, 48000.0), 0.0) << control;
}

TEST(EnvelopeTimes, TheCacheRecomputesOnlyForANewControlOrRate)
{
    CachedEnvelopeCoefficient cached(240.0);
    for (double rate : { 48000.0, 48000.0, 192000.0 })
        for (double control : { 48.0, 48.0, 120.0, 0.0 })
            EXPECT_EQ(cached(control, rate), envelopeCoefficient(control, 240.0, rate)) << control << " at " << rate;
}
