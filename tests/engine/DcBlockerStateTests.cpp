/*
 * Tests a DC-blocking stage that is tuned by setUp(rate) and then fed one sample at a time through
 * process(x). The checks cover its coefficients, the removal of a constant offset, passing 1 kHz
 * at near unity, recovery from non-finite input and the flushing of tiny integrator values. The
 * stage keeps two integrators, low and band, which setUp clears and the tests read directly. A
 * stage that was never set up passes its input unchanged.
 */
#include "DcBlockerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Returns a stage already tuned for `rate`, with cleared integrators.
DcBlockerState setUpAt(int rate)
{
    DcBlockerState stage;
    stage.setUp(rate);
    return stage;
}
} // namespace

TEST(DcBlockerState, SetUpTunesToTenHertzAndClearsTheIntegrators)
{
    DcBlockerState stage;
    stage.low = 0.5;
    stage.band = -0.25;
    stage.setUp(48000);
    // frequencyCoeff is 2 sin(pi f / rate) with f = 10 Hz; at 48000 that is 2 sin(pi / 4800),
    // about 0.001309.
    EXPECT_DOUBLE_EQ(stage.frequencyCoeff, 2.0 * std::sin(10.0 * pi / 48000.0));
    EXPECT_EQ(stage.damping, 0.71);
    EXPECT_EQ(stage.low, 0.0);
    EXPECT_EQ(stage.band, 0.0);
}

TEST(DcBlockerState, PassesItsInputBeforeTheFirstSetUp)
{
    DcBlockerState stage;
    for (double x : { 1.0, -0.5, 0.25, 0.0, 0.75 })
        EXPECT_EQ(stage.process(x), x);
}

TEST(DcBlockerState, RemovesAConstantOffset)
{
    for (int rate : { 44100, 48000, 96000 })
    {
        auto stage = setUpAt(rate);
        double y = 0.0;
        for (int n = 0; n < rate; ++n)
            y = stage.process(1.0);
        EXPECT_LT(std::abs(y), 1e-3) << rate;

        // An offset under a tone: the tone stays, the offset goes.
        double sum = 0.0;
        // Each window is rate / 1000 samples, roughly one 1 kHz period; averaging over 100 of them
        // nearly cancels the tone, so the mean shows what is left of the offset.
        const int period = rate / 1000;
        for (int n = 0; n < 100 * period; ++n)
            sum += stage.process(1.0 + 0.5 * std::sin(2.0 * pi * 1000.0 * n / rate));
        EXPECT_LT(std::abs(sum / (100.0 * period)), 1e-3) << rate;
    }
}

TEST(DcBlockerState, PassesOneKilohertzAlmostUnchanged)
{
    const int rate = 48000;
    auto stage = setUpAt(rate);
    double peak = 0.0;
    for (int n = 0; n < 2 * rate; ++n)
    {
        const double y = stage.process(std::sin(2.0 * pi * 1000.0 * n / rate));
        // Only the second second is measured, after the start-up transient.
        if (n >= rate)
            peak = std::max(peak, std::abs(y));
    }
    EXPECT_NEAR(20.0 * std::log10(peak), 0.0, 0.01);
}

TEST(DcBlockerState, NonFiniteInputGivesZeroAndClearsTheState)
{
    for (double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        auto stage = setUpAt(48000);
        for (int n = 0; n < 100; ++n)
            stage.process(0.8);
        // The integrators must hold something, or the clearing checked below would prove nothing.
        ASSERT_NE(stage.low, 0.0);

        EXPECT_EQ(stage.process(bad), 0.0);
        EXPECT_EQ(stage.low, 0.0);
        EXPECT_EQ(stage.band, 0.0);

        // Filtering goes on from a clean state.
        auto fresh = setUpAt(48000);
        for (int n = 0; n < 50; ++n)
        {
            const double x = 0.3 * std::cos(0.01 * n) + 0.1;
            // Bit-equal outputs show that nothing of the earlier 0.8 input or the bad sample
            // remains.
            EXPECT_EQ(stage.process(x), fresh.process(x));
        }
    }
}

TEST(DcBlockerState, TinyIntegratorValuesAreFlushedToZero)
{
    auto stage = setUpAt(48000);
    stage.process(1e-6);
    for (int n = 0; n < 48000 && (stage.low != 0.0 || stage.band != 0.0); ++n)
    {
        stage.process(0.0);
        // The flush level is 1e-10 as a float, widened to double; a nonzero integrator must sit at
        // or above it.
        const double flushBelow = (double) 1e-10f;
        EXPECT_TRUE(stage.low == 0.0 || std::abs(stage.low) >= flushBelow);
        EXPECT_TRUE(stage.band == 0.0 || std::abs(stage.band) >= flushBelow);
    }
    // Within one second of silence both integrators reach exactly zero.
    EXPECT_EQ(stage.low, 0.0);
    EXPECT_EQ(stage.band, 0.0);
}
