#include "EnvelopeSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Samples a one-pole smoother with coefficient `c` takes to cover 1 - 1/e of a step: after n
// samples of silence it keeps (1 - c)^n of its state.
double timeConstantInSamples(float c)
{
    return -1.0 / std::log(1.0 - (double) c);
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST(EnvelopeSmoother, DefaultsAreTwoIdleSmoothers)
{
    const auto smoothers = makeDefaultSmoothers();
    ASSERT_EQ(smoothers.size(), 2u);
    for (const auto& s : smoothers)
    {
        EXPECT_EQ(s.sampleRate, 44100.0f);
        EXPECT_EQ(s.timeMs, 50.0f);
        EXPECT_EQ(s.coefficient, 0.0f);
        EXPECT_EQ(s.state, 0.0f);
    }
}

// The averaging time is the smoother's time constant. The coefficient is formed in single
// precision, where 1 - exp(-x) keeps about four significant digits for the longest times.
TEST(EnvelopeSmoother, TheAveragingTimeIsTheTimeConstant)
{
    struct Case
    {
        float timeMs, rate;
    };
    for (const auto& c :
         { Case { 50.0f, 44100.0f }, Case { 1.0f, 44100.0f }, Case { 100.0f, 48000.0f }, Case { 12.5f, 192000.0f } })
    {
        EnvelopeSmoother s;
        s.sampleRate = c.rate;
        s.setTime(c.timeMs);
        EXPECT_EQ(s.timeMs, c.timeMs);
        const double samples = (double) c.timeMs / 1000.0 * (double) c.rate;
        EXPECT_NEAR(timeConstantInSamples(s.coefficient), samples, 3e-4 * samples) << c.timeMs << " ms at " << c.rate;
    }

    // A time far below one sample leaves nothing of the previous state.
    EnvelopeSmoother instant;
    instant.sampleRate = 22050.0f;
    instant.setTime(0.001f);
    EXPECT_EQ(instant.coefficient, 1.0f);

    // 1 - 1/e of a step is reached after one time constant.
    EnvelopeSmoother s;
    s.sampleRate = 48000.0f;
    s.setTime(10.0f);
    float state = 0.0f;
    for (int n = 0; n < 480; ++n)
        state = s.process(1.0f);
    EXPECT_NEAR(state, 1.0f - std::exp(-1.0f), 1e-3f);
}

TEST(EnvelopeSmoother, ZeroTimeMeansNoAveraging)
{
    for (float zero : { 0.0f, -0.0f })
    {
        EnvelopeSmoother s;
        s.sampleRate = 48000.0f;
        s.setTime(zero);
        EXPECT_EQ(s.coefficient, 1.0f);
        s.process(0.5f);
        EXPECT_EQ(s.state, 0.25f);
        s.process(0.25f);
        EXPECT_EQ(s.state, 0.0625f);
    }
}

TEST(EnvelopeSmoother, SkippingAnUnchangedCoefficientGivesTheSameBits)
{
    // A sweep of times with repeats and rate changes in between: setTime must always leave
    // the coefficient a direct computation would give.
    EnvelopeSmoother cached;
    const float rates[] = { 44100.0f, 44100.0f, 192000.0f, 48000.0f };
    for (float rate : rates)
    {
        cached.sampleRate = rate;
        for (int k = 0; k <= 200; ++k)
        {
            const float time = (float) ((k / 2) * 0.5);
            cached.setTime(time);
            EnvelopeSmoother direct;
            direct.sampleRate = rate;
            direct.timeMs = time;
            direct.updateCoefficient();
            ASSERT_TRUE(sameBits(cached.coefficient, direct.coefficient)) << time << " ms at " << rate;
        }
    }
}

TEST(EnvelopeSmoother, MeanSquareStepAndFlushOfTinyStates)
{
    EnvelopeSmoother s;
    s.sampleRate = 48000.0f;
    s.setTime(5.0f);
    const float c = s.coefficient;
    s.state = 0.5f;
    EXPECT_EQ(s.process(0.75f), 0.75f * 0.75f * c + (1.0f - c) * 0.5f);

    // Silence takes the state down and then exactly to 0 instead of into denormals.
    float previous = s.state;
    for (int n = 0; n < 100000 && s.state != 0.0f; ++n)
    {
        s.process(0.0f);
        EXPECT_TRUE(s.state == 0.0f || s.state >= 1e-10f);
        EXPECT_LE(s.state, previous);
        previous = s.state;
    }
    EXPECT_EQ(s.state, 0.0f);
}

// The flush level is 1e-10: a state that the step leaves at or above it is kept as the step left
// it, however small; one that the step takes below it becomes exactly 0.
TEST(EnvelopeSmoother, SilenceFlushesTheStateOnlyBelowItsFloor)
{
    const struct
    {
        float state;
        float coefficient;
        bool kept;
    } cases[] = {
        { 1e-8f, 0.01f, true },        // a hundred times the floor: far from flushed
        { 1e-10f, 0.0f, true },        // exactly at the floor
        { 1.001e-10f, 0.0005f, true }, // stays just above it
        { 1.001e-10f, 0.01f, false },  // falls just below it
        { 0.99e-10f, 0.0f, false },    // below it without a step down
        { 1e-30f, 0.0f, false },       // a denormal-bound state is never kept
    };
    for (const auto& c : cases)
    {
        EnvelopeSmoother s;
        s.coefficient = c.coefficient;
        s.state = c.state;
        s.process(0.0f);
        if (c.kept)
        {
            EXPECT_GT(s.state, 0.0f) << c.state << " with " << c.coefficient;
            EXPECT_EQ(s.state, (1.0f - c.coefficient) * c.state) << c.state << " with " << c.coefficient;
        }
        else
        {
            EXPECT_EQ(s.state, 0.0f) << c.state << " with " << c.coefficient;
        }
    }
}

TEST(EnvelopeSmoother, NonFiniteInputDoesNotStickInTheState)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f })
    {
        EnvelopeSmoother s;
        s.sampleRate = 48000.0f;
        s.setTime(50.0f);
        s.process(0.5f);
        s.process(bad);
        EXPECT_TRUE(std::isfinite(s.state)) << bad;

        // A fresh finite input builds the mean square up again from silence.
        EnvelopeSmoother fresh = s;
        fresh.state = 0.0f;
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(s.process(0.5f), fresh.process(0.5f)) << bad;
        EXPECT_GT(s.state, 0.0f);
    }
}
