#include "GainComputerHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using H = GainComputerHarness;

// A harness settled at a constant detector level with instant envelope times.
H settledAt(double levelDb, double lambda, double gamma, double kappa = 0.5)
{
    H h;
    h.parameters.theta = 4.0;
    h.parameters.lambda = lambda;
    h.parameters.gamma = gamma;
    h.parameters.kappa = kappa;
    h.setTimes(0.0, 0.0);
    h.run(Algorithm::chaos, magnitudeOfLevel(levelDb), 10);
    return h;
}
} // namespace

TEST(ChaosGain, WithoutReductionTheGainIsTheSoftClippedUnity)
{
    // Nothing enters the lines, so a = b = 0 and the gain is 2 tanh(0.5 (1 - 0.8 gamma lambda)):
    // with Lambda 0, 2 tanh(0.5) = 0.92423 (-0.68 dB), not 1.
    struct Case
    {
        double lambda, gamma;
    };
    for (const auto& c :
         { Case { 0.0, 0.3 }, Case { 0.0, 1.0 }, Case { 1.0, 0.0 }, Case { 0.5, 0.5 }, Case { 1.0, 1.0 } })
    {
        auto h = settledAt(-40.0, c.lambda, c.gamma);
        h.run(Algorithm::chaos, magnitudeOfLevel(-40.0), 2000);
        EXPECT_EQ(h.channel.gainReductionDb, 0.0);
        EXPECT_EQ(h.delayA.lastOutput, 0.0f);
        EXPECT_NEAR(h.channel.gain, 2.0 * std::tanh(0.5 * (1.0 - 0.8 * c.gamma * c.lambda)), 1e-12)
            << c.lambda << " " << c.gamma;
        if (c.lambda == 0.0)
        {
            EXPECT_NEAR(h.channel.gain, 0.92423, 1e-5);
        }
    }
}

TEST(ChaosGain, LambdaZeroMakesTheDelayLinesInaudible)
{
    // With instant envelope times the envelope is the level itself, so the curve gain of each
    // sample follows from its level alone: 18 dB of reduction at 0 dB, 13.5 dB at -6 dB.
    auto h = settledAt(0.0, 0.0, 0.7);
    for (int n = 0; n < 5000; ++n)
    {
        const double levelDb = n % 100 < 50 ? 0.0 : -6.0;
        h.run(Algorithm::chaos, magnitudeOfLevel(levelDb));
        const double curve = std::pow(10.0, -(levelDb + 24.0) * (1.0 - 1.0 / 4.0) / 20.0);
        ASSERT_NEAR(h.channel.gain, 2.0 * std::tanh(0.5 * curve), 1e-12) << n;
    }
    EXPECT_EQ(h.channel.ratio, 4.0);
}

TEST(ChaosGain, FirstSampleOfReductionMeetsSilentLines)
{
    // On the first samples after a clear both lines still read silence, so the gain is the
    // curve gain scaled by lambda * (1 - 0.8 gamma) + (1 - lambda).
    H h;
    h.parameters.theta = 4.0;
    h.parameters.lambda = 1.0;
    h.parameters.gamma = 1.0;
    h.parameters.kappa = 0.5;
    h.setTimes(0.0, 0.0);
    h.run(Algorithm::chaos, 1.0);
    const double curve = std::pow(10.0, -0.9); // 0 dB at ratio 4: 18 dB of reduction
    EXPECT_NEAR(h.channel.gainReductionDb, 18.0, 1e-9);
    EXPECT_NEAR(h.channel.gain, 2.0 * std::tanh(0.5 * curve * 0.2), 1e-12);
    // The deficit below unity went into line A.
    EXPECT_EQ(h.delayA.buffer[0], (float) (curve - 1.0));
}

// The reduction enters line A as a deficit below unity, d = l - 1 (l the curve gain), and line B
// hears line A's output. After a step from no reduction into a steady one, the gain therefore
// runs through phases known by hand from (1 - (|b| + a)) l lambda (1 - 0.8 gamma) + (1 - lambda) l:
//   until A's delay has passed, a = b = 0;
//   then, until A's and B's delays have both passed, a = d and b = 0;
//   after that a = b = d, so |b| + a = 0 again (with Gamma 0 nothing recirculates).
// Each delay swings by the LFO's 9 ms around its centre, Kappa x 100 ms for A and x 60 ms for B;
// the phases are checked where they hold for any LFO position, a millisecond inside.
TEST(ChaosGain, LineBHearsLineAInSeries)
{
    constexpr double rate = 48000.0;
    constexpr double swingMs = 9.0;
    constexpr double marginMs = 1.0;
    struct Case
    {
        double kappa, lambda, gamma;
    };
    for (const auto& c : { Case { 0.6, 1.0, 0.0 }, Case { 0.8, 0.5, 0.0 }, Case { 0.8, 1.0, 0.5 } })
    {
        const double curve = std::pow(10.0, -0.9); // 18 dB of reduction at 0 dB, ratio 4
        const double deficit = (float) (curve - 1.0);
        const auto expectedGain = [&](double a, double b)
        {
            return 2.0 * std::tanh(0.5 * ((1.0 - (std::abs(b) + a)) * curve * c.lambda * (1.0 - 0.8 * c.gamma) +
                                          (1.0 - c.lambda) * curve));
        };

        const double delayA = c.kappa * 100.0;
        const double delayB = c.kappa * 60.0;
        const double aArrivesFrom = delayA - swingMs - marginMs;
        const double aArrivedBy = delayA + swingMs + marginMs;
        // Recirculation through line A's own feedback comes back after a second pass.
        const double bArrivesFrom = std::min(delayA + delayB, 2.0 * delayA) - 2.0 * swingMs - marginMs;
        const double bArrivedBy = delayA + delayB + 2.0 * swingMs + marginMs;
        ASSERT_LT(aArrivedBy, bArrivesFrom) << "the phases must not overlap";

        // The gain a moment of the step response must have, where its phase is certain.
        const auto expectedAt = [&](double ms) -> std::optional<double>
        {
            if (ms < aArrivesFrom)
                return expectedGain(0.0, 0.0);
            if (ms > aArrivedBy && ms < bArrivesFrom)
                return expectedGain(deficit, 0.0);
            if (ms > bArrivedBy && c.gamma == 0.0)
                return expectedGain(deficit, deficit);
            return std::nullopt;
        };

        auto h = settledAt(-40.0, c.lambda, c.gamma, c.kappa);
        for (int n = 0; n < (int) (0.2 * rate); ++n)
        {
            h.run(Algorithm::chaos, 1.0);
            const double ms = n * 1000.0 / rate;
            if (const auto expected = expectedAt(ms))
            {
                ASSERT_NEAR(h.channel.gain, *expected, 1e-6) << "kappa " << c.kappa << ", " << ms << " ms";
            }
        }
    }
}

TEST(ChaosGain, KappaSetsTheDelayTimesAndGammaTheFeedback)
{
    struct Case
    {
        double kappa, gamma;
        float delayA, delayB, feedback;
    };
    const Case cases[] = {
        { 0.0, 0.0, 5.0f, 5.0f, 0.0f },    { 1.0, 1.0, 100.0f, 60.0f, 1.0f }, { 0.5, 0.5, 50.0f, 30.0f, 0.5f },
        { 0.25, 0.1, 25.0f, 15.0f, 0.1f }, { 0.02, -0.5, 5.0f, 5.0f, 0.0f },  { 0.9, 1.5, 90.0f, 54.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        auto h = settledAt(0.0, 0.5, c.gamma, c.kappa);
        EXPECT_EQ(h.delayA.delayMs, c.delayA) << c.kappa;
        EXPECT_EQ(h.delayB.delayMs, c.delayB) << c.kappa;
        EXPECT_EQ(h.delayA.feedback, c.feedback) << c.gamma;
        EXPECT_EQ(h.delayB.feedback, c.feedback) << c.gamma;
        EXPECT_EQ(h.delayA.centreSamples, c.delayA * 0.001f * 48000.0f);
    }
}

TEST(ChaosGain, FullFeedbackStaysBetweenMinusTwoAndTwo)
{
    // Gamma 1: the lines keep every input and grow while the reduction lasts; the final tanh
    // keeps the gain bounded.
    for (double kappa : { 0.0, 1.0 })
    {
        auto h = settledAt(20.0, 1.0, 1.0, kappa);
        for (int n = 0; n < 96000; ++n)
        {
            h.run(Algorithm::chaos, magnitudeOfLevel(20.0));
            ASSERT_TRUE(std::isfinite(h.channel.gain));
            ASSERT_GE(h.channel.gain, -2.0);
            ASSERT_LE(h.channel.gain, 2.0);
        }
    }
}
