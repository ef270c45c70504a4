#include "ModulatedDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float twoPi = 6.2831855f;

// A line at 1000 Hz (100 samples) with a steady delay of exactly the given number of samples:
// no LFO swing, no feedback.
ModulatedDelay steadyLine(float delaySamples)
{
    ModulatedDelay line;
    line.depth = 0.0f;
    line.lfoRateHz = 0.0f;
    line.feedback = 0.0f;
    line.prepare(1000.0f);
    line.centreSamples = delaySamples;
    return line;
}
} // namespace

TEST(ModulatedDelay, DefaultsAndDerivedValues)
{
    const ModulatedDelay line;
    EXPECT_EQ(line.lfoRateHz, 1.0f);
    EXPECT_EQ(line.depth, 0.9f);
    EXPECT_EQ(line.feedback, 0.1f);
    EXPECT_EQ(line.mix, 1.0f);
    EXPECT_EQ(line.delayMs, 40.0f);
    EXPECT_EQ(line.sampleRate, 44100.0f);
    EXPECT_TRUE(line.buffer.empty());
    EXPECT_EQ(line.length, 0);
    EXPECT_EQ(line.phaseIncrement, twoPi / 44100.0f);
    EXPECT_EQ(line.centreSamples, 40.0f * 0.001f * 44100.0f);
    EXPECT_NEAR(line.centreSamples, 1764.0001f, 1e-4f);
    EXPECT_EQ(line.depthSamples, 44100.0f * 0.9f * 0.01f);
    EXPECT_NEAR(line.depthSamples, 396.9f, 1e-3f);
    EXPECT_EQ(initModulatedDelays().size(), 4u);
}

TEST(ModulatedDelay, PrepareSizesTheLineForAHundredMilliseconds)
{
    struct Case
    {
        float rate;
        int length;
    };
    for (const auto& c :
         { Case { 48000.0f, 4800 }, Case { 44100.0f, 4410 }, Case { 192000.0f, 19200 }, Case { 176400.0f, 17640 } })
    {
        ModulatedDelay line;
        line.lastOutput = 0.5f;
        line.writeIndex = 7;
        line.phase = 1.0f;
        line.prepare(c.rate);
        EXPECT_EQ(line.length, c.length) << c.rate;
        ASSERT_EQ(line.buffer.size(), (size_t) c.length) << c.rate;
        for (float v : line.buffer)
            ASSERT_EQ(v, 0.0f);
        EXPECT_EQ(line.writeIndex, 0);
        EXPECT_EQ(line.phase, 0.0f);
        EXPECT_EQ(line.lastOutput, 0.5f);
        EXPECT_EQ(line.centreSamples, 40.0f * 0.001f * c.rate);
        EXPECT_EQ(line.phaseIncrement, 1.0f * twoPi / c.rate);
    }

    // Rates no line can hold leave it empty instead of sizing it absurdly.
    for (float rate : { -48000.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        ModulatedDelay line;
        line.prepare(rate);
        EXPECT_EQ(line.length, 0);
        EXPECT_TRUE(line.buffer.empty());
    }
}

TEST(ModulatedDelay, SetDelayClampsToFiveToAHundredMilliseconds)
{
    struct Case
    {
        float requested, delay;
    };
    for (const auto& c :
         { Case { 3.0f, 5.0f }, Case { -1.0f, 5.0f }, Case { 5.0f, 5.0f }, Case { 50.0f, 50.0f },
           Case { 100.0f, 100.0f }, Case { 150.0f, 100.0f }, Case { std::numeric_limits<float>::quiet_NaN(), 100.0f } })
    {
        ModulatedDelay line;
        line.prepare(48000.0f);
        line.setDelayMs(c.requested);
        EXPECT_EQ(line.delayMs, c.delay) << c.requested;
        EXPECT_EQ(line.centreSamples, c.delay * 0.001f * 48000.0f) << c.requested;
    }

    // The derived values follow a new rate even when the delay time is unchanged.
    ModulatedDelay line;
    line.setDelayMs(20.0f);
    line.prepare(96000.0f);
    line.setDelayMs(20.0f);
    EXPECT_EQ(line.centreSamples, 20.0f * 0.001f * 96000.0f);
}

TEST(ModulatedDelay, ReadsBetweenSamplesByLinearInterpolation)
{
    // Every output lies halfway between two written samples: with a ramp input each output
    // equals the input 12.5 samples earlier.
    auto line = steadyLine(12.5f);
    ASSERT_EQ(line.length, 100);
    ASSERT_EQ(line.depthSamples, 0.0f);
    for (int n = 0; n < 350; ++n)
    {
        line.processSample((float) n);
        if (n >= 13)
        {
            ASSERT_EQ(line.lastOutput, (float) n - 12.5f) << "sample " << n;
        }
    }
}

TEST(ModulatedDelay, WrapsAroundBothEndsOfTheBuffer)
{
    // Writing index 12 reads at position 99.5: between the last sample and the first.
    auto line = steadyLine(12.5f);
    for (int n = 0; n < 112; ++n)
        line.processSample((float) n);
    ASSERT_EQ(line.writeIndex, 12);
    line.processSample(112.0f);
    EXPECT_EQ(line.lastOutput, 99.5f);
    EXPECT_EQ(line.writeIndex, 13);

    // The write index runs back to 0 after the last sample.
    for (int n = 113; n < 200; ++n)
        line.processSample((float) n);
    EXPECT_EQ(line.writeIndex, 0);
}

TEST(ModulatedDelay, ReadPositionBeyondTheWholeLineWrapsTwice)
{
    // A 100 ms centre plus the full LFO swing (9 samples at 1000 Hz) reaches past the line:
    // writing index w then reads index w + 91, written 9 samples earlier.
    ModulatedDelay line;
    line.lfoRateHz = 0.0f;
    line.feedback = 0.0f;
    line.prepare(1000.0f);
    line.setDelayMs(100.0f);
    line.updateDerivedValues();
    ASSERT_EQ(line.depthSamples, 1000.0f * 0.9f * 0.01f);
    line.phase = 1.5707964f; // sin = 1
    for (int n = 0; n < 250; ++n)
    {
        line.processSample((float) n);
        if (n >= 100)
        {
            ASSERT_NEAR(line.lastOutput, (float) n - 9.0f, 1e-3f) << "sample " << n;
        }
    }
}

TEST(ModulatedDelay, FeedbackAndMixShapeTheOutput)
{
    auto line = steadyLine(5.0f);
    line.feedback = 0.5f;
    line.mix = 0.25f;
    line.processSample(1.0f);
    EXPECT_EQ(line.lastOutput, 0.75f * 1.0f);
    for (int n = 1; n < 5; ++n)
        line.processSample(0.0f);
    // The impulse comes back after 5 samples, and half of it again after 10.
    line.processSample(0.0f);
    EXPECT_EQ(line.lastOutput, 0.25f);
    for (int n = 6; n < 10; ++n)
        line.processSample(0.0f);
    line.processSample(0.0f);
    EXPECT_EQ(line.lastOutput, 0.25f * 0.5f);
}

TEST(ModulatedDelay, LfoPhaseWrapsOncePerSample)
{
    ModulatedDelay line;
    line.prepare(48000.0f);
    line.phase = 6.28f;
    line.phaseIncrement = 0.01f;
    line.processSample(0.0f);
    EXPECT_NEAR(line.phase, 6.29f - twoPi, 1e-6f);
    EXPECT_NEAR(line.phase, 0.0068f, 1e-4f);

    // Over many samples the phase stays within one turn.
    line.phaseIncrement = twoPi / 48000.0f;
    for (int n = 0; n < 200000; ++n)
    {
        line.processSample(0.0f);
        ASSERT_GE(line.phase, 0.0f);
        ASSERT_LT(line.phase, twoPi);
    }
}

TEST(ModulatedDelay, EmptyLineDoesNothing)
{
    ModulatedDelay line;
    line.lastOutput = 0.3f;
    line.phase = 1.0f;
    line.writeIndex = 0;
    line.processSample(0.7f);
    EXPECT_EQ(line.lastOutput, 0.3f);
    EXPECT_EQ(line.phase, 1.0f);
    EXPECT_EQ(line.writeIndex, 0);
    EXPECT_TRUE(line.buffer.empty());
}

TEST(ModulatedDelay, ClearEmptiesTheLineButKeepsItsLengthAndSettings)
{
    ModulatedDelay line;
    line.prepare(48000.0f);
    line.setDelayMs(30.0f);
    for (int n = 0; n < 3000; ++n)
        line.processSample(0.5f);
    line.clear();
    EXPECT_EQ(line.length, 4800);
    ASSERT_EQ(line.buffer.size(), 4800u);
    for (float v : line.buffer)
        ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(line.writeIndex, 0);
    EXPECT_EQ(line.phase, 0.0f);
    EXPECT_EQ(line.lastOutput, 0.0f);
    EXPECT_EQ(line.delayMs, 30.0f);
    EXPECT_EQ(line.centreSamples, 30.0f * 0.001f * 48000.0f);
}

TEST(ModulatedDelay, NonFiniteValuesNeverBecomeIndicesOrStayInTheLine)
{
    // A non-finite LFO phase or an absurd delay must not become an index or loop for ever.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float centre : { nan, inf, -inf, 1e30f, -1e30f, 1e7f })
    {
        ModulatedDelay line;
        line.prepare(48000.0f);
        line.centreSamples = centre;
        for (int n = 0; n < 10; ++n)
            line.processSample(0.25f);
        EXPECT_TRUE(std::isfinite(line.lastOutput)) << centre;
    }
    {
        ModulatedDelay line;
        line.prepare(48000.0f);
        line.phase = nan;
        line.processSample(0.25f);
        EXPECT_TRUE(std::isfinite(line.lastOutput));
    }

    // A non-finite input is not written into the line: once it has passed, the line holds
    // only finite samples and its outputs are finite again.
    ModulatedDelay line;
    line.prepare(1000.0f);
    line.feedback = 1.0f;
    line.setDelayMs(5.0f);
    for (float bad : { nan, inf })
    {
        line.processSample(bad);
        for (int n = 0; n < 300; ++n)
        {
            line.processSample(0.1f);
            ASSERT_TRUE(std::isfinite(line.lastOutput)) << n;
        }
    }
    for (float v : line.buffer)
        ASSERT_TRUE(std::isfinite(v));
}
