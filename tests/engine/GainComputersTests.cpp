/*
 * Tests the per-sample gain computers through GainComputerHarness. Each run(algorithm, detector)
 * moves the channel's envelope toward the detector's level and maps it through a static curve that
 * reduces above -24 dB at the ratio Theta. The results land in envelopeDb, gainReductionDb, gain
 * and ratio, which the tests read. Kappa, Gamma and Lambda shape the envelope steps of each
 * algorithm, and setTimes supplies the attack and release coefficients. The checks cover the level
 * conversion, the static curve, settling, time constants, the linear and Log2 step laws, the RMS
 * and analog detectors, and finite state after extreme or NaN inputs and parameters.
 */
#include "GainComputerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
using H = GainComputerHarness;

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// Every algorithm except Black-Scholes; the settling test expects these to reach the static
// curve's envelope and reduction.
const int curveAlgorithms[] = { Algorithm::classic, Algorithm::log2,   Algorithm::linear, Algorithm::linLog,
                                Algorithm::logLin,  Algorithm::analog, Algorithm::chaos };

// Readable names for failure messages; an unlisted value falls back to its number.
std::string nameOf(int algorithm)
{
    switch (algorithm)
    {
        case Algorithm::classic: return "Classic";
        case Algorithm::log2: return "Log2";
        case Algorithm::linear: return "Linear";
        case Algorithm::linLog: return "LinLog";
        case Algorithm::logLin: return "LogLin";
        case Algorithm::analog: return "Analog";
        case Algorithm::chaos: return "Chaos";
        case Algorithm::blackScholes: return "Black-Scholes";
        default: return "algorithm " + std::to_string(algorithm);
    }
}
} // namespace

TEST(GainComputers, LevelOfAMagnitude)
{
    struct Case
    {
        double magnitude, levelDb;
    };
    // levelOfMagnitude is clamped to [-300, 60] dB. 5000 (about 74 dB) and infinity give 60; zero,
    // negatives, NaN and 1e-20 give -300, while 1e-14 keeps its true -280.
    const Case cases[] = {
        { 1.0, 0.0 },       { 0.1, -20.0 },         { 1000.0, 60.0 },  { 5000.0, 60.0 },
        { infinity, 60.0 }, { 0.0, -300.0 },        { -1.0, -300.0 },  { 1e-20, -300.0 },
        { 1e-15, -300.0 },  { notANumber, -300.0 }, { 1e-14, -280.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(levelOfMagnitude(c.magnitude), c.levelDb, 1e-9) << c.magnitude;
}

TEST(GainComputers, StaticCurveReducesAboveMinus24dB)
{
    struct Case
    {
        double envelopeDb, ratio, reductionDb, gain;
    };
    // Reduction is (envelope + 24)(1 - 1 / ratio) above -24 dB and 0 at or below it. For example,
    // 0 dB at ratio 4 gives 24 × 0.75 = 18 dB and a gain of 10^-0.9, and 12 dB at ratio 20 gives
    // 36 × 0.95 = 34.2 dB. 2000 dB at ratio 20 gives 2024 × 0.95 = 1922.8 dB.
    const Case cases[] = {
        { -30.0, 4.0, 0.0, 1.0 },
        { -24.0, 20.0, 0.0, 1.0 },
        { -200.0, 20.0, 0.0, 1.0 },
        { 0.0, 4.0, 18.0, std::pow(10.0, -0.9) },
        { -23.0, 2.0, 0.5, std::pow(10.0, -0.5 / 20.0) },
        { 12.0, 20.0, 34.2, std::pow(10.0, -34.2 / 20.0) },
        { 6.0, 1.0, 0.0, 1.0 },
        { 2000.0, 20.0, 1922.8, 0.0 }, // beyond -1000 dB the gain is exactly 0
    };
    for (const auto& c : cases)
    {
        ChannelState channel;
        channel.envelopeDb = c.envelopeDb;
        channel.ratio = c.ratio;
        computeGainReduction(channel);
        EXPECT_NEAR(channel.gainReductionDb, c.reductionDb, 1e-9) << c.envelopeDb << " dB, ratio " << c.ratio;
        EXPECT_NEAR(channel.gain, c.gain, 1e-12) << c.envelopeDb << " dB, ratio " << c.ratio;
        // Unity and silence must come out exact, not merely close.
        if (c.gain == 0.0 || c.gain == 1.0)
        {
            EXPECT_EQ(channel.gain, c.gain);
        }
    }
}

TEST(GainComputers, ConstantLevelSettlesOnTheStaticCurve)
{
    struct Case
    {
        double levelDb, ratio;
    };
    const Case cases[] = { { -6.0, 4.0 }, { 6.0, 20.0 }, { -20.0, 2.0 }, { -40.0, 4.0 }, { 0.0, 1.0 } };
    for (int algorithm : curveAlgorithms)
        for (const auto& c : cases)
        {
            H h;
            // Shaping parameters are left nonzero to show that the settled point does not depend
            // on them.
            h.parameters.kappa = 0.3;
            h.parameters.gamma = 0.5;
            h.parameters.lambda = 0.5;
            h.parameters.theta = c.ratio;
            // Two seconds at 48 kHz with the harness's 9.6 ms attack and 10.24 ms release, many
            // time constants.
            h.run(algorithm, magnitudeOfLevel(c.levelDb), 96000);

            // Below -24 dB the envelope settles at the threshold, not at the level, so -40 dB
            // gives 0 dB of reduction.
            const double envelope = std::max(c.levelDb, thresholdDb);
            const double reduction = (envelope + 24.0) * (1.0 - 1.0 / c.ratio);
            const auto where =
                nameOf(algorithm) + " at " + std::to_string(c.levelDb) + " dB, ratio " + std::to_string(c.ratio);
            EXPECT_EQ(h.channel.ratio, c.ratio) << where;
            EXPECT_NEAR(h.channel.envelopeDb, envelope, 0.1) << where;
            EXPECT_NEAR(h.channel.gainReductionDb, reduction, 0.1) << where;
            // Chaos further shapes its gain with its delay lines and a soft clip, so only the
            // other algorithms must match the curve gain exactly.
            if (algorithm != Algorithm::chaos)
            {
                EXPECT_NEAR(h.channel.gain, std::pow(10.0, -h.channel.gainReductionDb / 20.0), 1e-12) << where;
            }
        }
}

TEST(GainComputers, AttackAndReleaseFollowTheirTimeConstants)
{
    // After one time constant (coefficient exp(-1 / (T / 1000 * rate))) an envelope that moves
    // exponentially has covered 1 - 1/e of a step.
    // A release toward a level below the threshold aims at the threshold instead.
    struct Case
    {
        int algorithm;
        bool attack;
        double to;
    };
    const Case cases[] = {
        { Algorithm::classic, true, 0.0 }, { Algorithm::classic, false, -12.0 }, { Algorithm::classic, false, -40.0 },
        { Algorithm::logLin, true, 0.0 },  { Algorithm::linLog, false, -12.0 },  { Algorithm::linLog, false, -40.0 },
        { Algorithm::chaos, true, 0.0 },   { Algorithm::chaos, false, -12.0 },   { Algorithm::chaos, false, -40.0 },
        { Algorithm::analog, true, 0.0 },
    };
    for (double rate : { 48000.0, 192000.0 })
        for (const auto& c : cases)
        {
            const double attackMs = 10.0;
            const double releaseMs = 25.0;
            H h(rate);
            h.parameters.kappa = 0.0; // the RMS detectors then follow the peak
            h.parameters.gamma = 0.0;
            h.parameters.theta = 4.0;

            // Settle at the start level at once, then step.
            const double from = c.attack ? -24.0 : 0.0;
            const double to = c.to;
            h.setTimes(0.0, 0.0);
            h.run(c.algorithm, magnitudeOfLevel(from), 100);
            ASSERT_NEAR(h.channel.envelopeDb, from, 1e-5) << nameOf(c.algorithm);
            h.setTimes(attackMs, releaseMs);
            // One time constant in samples: 10 ms at 48000 is 480 samples, and 25 ms at 192000 is
            // 4800.
            const int samples = (int) std::lround((c.attack ? attackMs : releaseMs) / 1000.0 * rate);
            h.run(c.algorithm, magnitudeOfLevel(to), samples);

            // A release from 0 dB toward -40 dB aims at -24 dB instead, so after one time constant
            // the envelope should read -24 + 24 / e, about -15.17 dB.
            const double aim = std::max(to, thresholdDb);
            const double expected = aim + (from - aim) * std::exp(-1.0);
            // (The RMS detectors measure in single precision.)
            const double tolerance = c.algorithm == Algorithm::analog ? 0.05 : 1e-5;
            EXPECT_NEAR(h.channel.envelopeDb, expected, tolerance)
                << nameOf(c.algorithm) << (c.attack ? " attack" : " release") << " at " << rate;
        }
}

TEST(GainComputers, ZeroAttackTimeReachesARisingLevelInOneSample)
{
    // setTimes(0, ...) makes attackCoeff exp(-1 / 0) = 0, so a rise is expected to be reached in
    // one sample.
    for (int algorithm : { Algorithm::classic, Algorithm::logLin, Algorithm::chaos })
    {
        H h;
        h.parameters.kappa = 0.0;
        h.setTimes(0.0, 10.0);
        h.run(algorithm, magnitudeOfLevel(-30.0), 10);
        h.run(algorithm, magnitudeOfLevel(-3.0));
        EXPECT_NEAR(h.channel.envelopeDb, -3.0, 1e-5) << nameOf(algorithm);
    }
}

TEST(GainComputers, LinearAttackStepsIgnoreTheSizeOfTheRise)
{
    // Gamma 0: even a half-decibel rise takes the full linear step and overshoots.
    H h;
    h.parameters.kappa = 0.0;
    h.setTimes(0.0, 10.0);
    // One harness is reused for both algorithms. envelopeDb is set by hand before each checked
    // sample, and Kappa is put back to 0 at the end of each pass.
    for (int algorithm : { Algorithm::linear, Algorithm::linLog })
    {
        h.parameters.gamma = 0.0;
        h.channel.envelopeDb = -6.5;
        // The attack coefficient is 0, so the step is 1 dB: -6.5 + 1 = -5.5, half a decibel past
        // the -6 dB level.
        h.run(algorithm, magnitudeOfLevel(-6.0));
        EXPECT_NEAR(h.channel.envelopeDb, -5.5, 1e-9) << nameOf(algorithm);

        // Below 3 dB per unit of Gamma the attack is exponential instead.
        h.parameters.gamma = 1.0;
        h.channel.envelopeDb = -6.5;
        h.run(algorithm, magnitudeOfLevel(-6.0));
        EXPECT_NEAR(h.channel.envelopeDb, -6.0, 1e-9) << nameOf(algorithm);

        // The linear step grows by 0.3 dB per dB above the threshold and unit of Kappa.
        h.parameters.gamma = 0.0;
        h.parameters.kappa = 1.0;
        h.channel.envelopeDb = -14.0;
        h.run(algorithm, magnitudeOfLevel(0.0));
        // The envelope at -14 dB sits 10 dB above -24, so the step is 1 + 0.3 × 1 × 10 = 4 dB,
        // landing at -10 dB.
        EXPECT_NEAR(h.channel.envelopeDb, -14.0 + 1.0 + 0.3 * 10.0, 1e-9) << nameOf(algorithm);
        h.parameters.kappa = 0.0;
    }
}

TEST(GainComputers, LinearReleaseFallsByAStepIndependentOfTheLevel)
{
    for (int algorithm : { Algorithm::linear, Algorithm::logLin })
    {
        H h;
        h.parameters.lambda = 0.5;
        h.setTimes(10.0, 10.0);
        // r is the per-sample fraction 1 - releaseCoeff. The expected fall (1 + 0.3 × 0.5 × 30) r
        // uses Lambda 0.5 and the 30 dB between the starting 6 dB and -24 dB.
        const double r = 1.0 - h.channel.releaseCoeff;
        h.channel.envelopeDb = 6.0;
        h.run(algorithm, magnitudeOfLevel(-20.0));
        EXPECT_NEAR(h.channel.envelopeDb, 6.0 - (1.0 + 0.3 * 0.5 * 30.0) * r, 1e-9) << nameOf(algorithm);
        h.channel.envelopeDb = 6.0;
        // A level only 0.1 dB below the envelope gives the same fall as one 26 dB below.
        h.run(algorithm, magnitudeOfLevel(5.9));
        EXPECT_NEAR(h.channel.envelopeDb, 6.0 - (1.0 + 0.3 * 0.5 * 30.0) * r, 1e-9) << nameOf(algorithm);
    }
}

TEST(GainComputers, Log2StepsAreShapedByKappaGammaAndLambda)
{
    H h;
    h.setTimes(10.0, 20.0);
    // a and r are 1 minus each coefficient; with Kappa 0 they act as fixed decibel steps.
    const double a = 1.0 - h.channel.attackCoeff;
    const double r = 1.0 - h.channel.releaseCoeff;

    // Kappa 0: fixed steps of a / (1 + gamma) up and r / (1 + lambda) down.
    h.parameters.kappa = 0.0;
    h.parameters.gamma = 0.5;
    h.parameters.lambda = 1.0;
    h.channel.envelopeDb = -10.0;
    h.run(Algorithm::log2, magnitudeOfLevel(10.0));
    EXPECT_NEAR(h.channel.envelopeDb, -10.0 + a / 1.5, 1e-12);
    // Rounding the level through levelOfMagnitude makes the envelope equal the measured level
    // exactly, so the difference is exactly 0.
    const double level = levelOfMagnitude(magnitudeOfLevel(-10.0));
    h.channel.envelopeDb = level;
    h.run(Algorithm::log2, magnitudeOfLevel(-10.0)); // a difference of exactly 0 counts as a rise
    EXPECT_NEAR(h.channel.envelopeDb, level + a / 1.5, 1e-12);
    h.channel.envelopeDb = -10.0;
    h.run(Algorithm::log2, magnitudeOfLevel(-20.0));
    // Lambda 1 halves the release step: r / (1 + 1).
    EXPECT_NEAR(h.channel.envelopeDb, -10.0 - r / 2.0, 1e-12);

    // In silence at the threshold it alternates between -24 dB and one release step above.
    h.channel.envelopeDb = thresholdDb;
    // Silence reads as -300 dB. From exactly -24 dB the envelope first rises one release step,
    // then the next sample returns it to -24, where the gain is unity.
    h.run(Algorithm::log2, 0.0);
    EXPECT_NEAR(h.channel.envelopeDb, thresholdDb + r / 2.0, 1e-12);
    h.run(Algorithm::log2, 0.0);
    EXPECT_NEAR(h.channel.envelopeDb, thresholdDb, 1e-12);
    EXPECT_NEAR(h.channel.gain, 1.0, 1e-12);

    // Kappa 1, Gamma 0, a = 1: a 10 dB rise moves the envelope 10^3 * 3 dB; the gain is 0.
    h.setTimes(0.0, 20.0);
    h.parameters.kappa = 1.0;
    h.parameters.gamma = 0.0;
    h.channel.envelopeDb = -10.0;
    h.run(Algorithm::log2, magnitudeOfLevel(0.0));
    // An envelope of 2990 dB at ratio 4 asks for (2990 + 24) × 0.75 = 2260 dB of reduction, past
    // the -1000 dB point where the curve gives exactly 0.
    EXPECT_NEAR(h.channel.envelopeDb, -10.0 + 3000.0, 1e-6);
    EXPECT_EQ(h.channel.gain, 0.0);
}

TEST(GainComputers, Log2ShapingFunctions)
{
    // From these cases, signedPow3(x, k) keeps the sign of x: 2 with k 1 gives 8, and 8 with k 1/9
    // gives 2. With k 0 it gives 1 for 0 and -1 for -5.
    EXPECT_NEAR(signedPow3(2.0, 1.0), 8.0, 1e-12);
    EXPECT_NEAR(signedPow3(-2.0, 1.0), -8.0, 1e-12);
    EXPECT_NEAR(signedPow3(8.0, 1.0 / 9.0), 2.0, 1e-12);
    EXPECT_EQ(signedPow3(0.0, 0.0), 1.0);
    EXPECT_EQ(signedPow3(-5.0, 0.0), -1.0);
    // log2AttackScale is 1 for a difference at or below 0, and 1 / 2.5 for 3 dB with 0.5;
    // log2ReleaseScale mirrors it for falls.
    EXPECT_EQ(log2AttackScale(0.0, 1.0), 1.0);
    EXPECT_EQ(log2AttackScale(-3.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(log2AttackScale(3.0, 0.5), 1.0 / 2.5);
    EXPECT_EQ(log2ReleaseScale(0.0, 1.0), 1.0);
    EXPECT_EQ(log2ReleaseScale(3.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(log2ReleaseScale(-3.0, 0.5), 1.0 / 2.5);
}

TEST(GainComputers, RmsDetectorsMeasureTheSmallerOfPeakAndRms)
{
    // A full-scale sine held by an instant attack and a slow release: with Kappa 1 (100 ms)
    // the RMS level, -3.01 dB; with Kappa 0 no averaging, so the level of each sample's peak.
    for (int algorithm : { Algorithm::classic, Algorithm::analog })
    {
        H h;
        // The instant attack catches every peak and the 400 ms release hardly falls between them,
        // so the envelope shows the detector's own level.
        h.setTimes(0.0, 400.0);
        h.parameters.kappa = 1.0;
        h.parameters.theta = 20.0;
        // A 1 kHz sine at the harness rate, run for 48000 samples.
        const double step = 2.0 * 3.14159265358979323846 * 1000.0 / h.rate;
        for (int n = 0; n < 48000; ++n)
            h.run(algorithm, std::sin(step * n + 0.3));
        EXPECT_NEAR(h.channel.envelopeDb, -3.0103, 0.05) << nameOf(algorithm);
        // Kappa 1 has set the RMS smoother's averaging time to 100 ms.
        EXPECT_NEAR(h.rms.timeMs, 100.0f, 1e-4f);

        h.parameters.kappa = 0.0;
        h.setTimes(0.0, 0.0);
        h.run(algorithm, 0.5, 2);
        // With Kappa 0 the smoother's coefficient is 1, so its mean square is the last sample's
        // square and the level is that of 0.5, about -6.02 dB.
        EXPECT_EQ(h.rms.coefficient, 1.0f);
        EXPECT_NEAR(h.channel.envelopeDb, 20.0 * std::log10(0.5), 1e-6) << nameOf(algorithm);
    }
}

TEST(GainComputers, AnalogHoldsPeaksAndDecaysTowardTheThreshold)
{
    H h;
    h.parameters.kappa = 0.0;
    h.setTimes(1.0, 50.0);
    // 0.1 s of full scale with a 1 ms attack brings the held level to about 0 dB.
    h.run(Algorithm::analog, 1.0, 4800);
    ASSERT_NEAR(h.channel.heldLevel, 0.0, 0.02);

    // After a fall to -10 dB the held level decays toward -24 dB, passes below -10 dB and is
    // caught there by the level.
    const double r = 1.0 - h.channel.releaseCoeff;
    const double before = h.channel.heldLevel;
    h.run(Algorithm::analog, magnitudeOfLevel(-10.0));
    // One sample after the fall, the held level has moved a fraction r of the way toward -24 dB,
    // not toward the -10 dB input.
    EXPECT_NEAR(h.channel.heldLevel, before + r * (thresholdDb - before), 1e-12);
    h.run(Algorithm::analog, magnitudeOfLevel(-10.0), 48000);
    EXPECT_NEAR(h.channel.heldLevel, -10.0, 0.05);
    EXPECT_NEAR(h.channel.envelopeDb, -10.0, 0.05);
    // Once settled, the envelope is exactly the analog level.
    EXPECT_EQ(h.channel.envelopeDb, h.channel.analogLevel);
}

TEST(GainComputers, EveryAlgorithmStaysFiniteForExtremeInputsAndParameters)
{
    // Silence, unity, ±24 dB, NaN, ±infinity and 1e300, each held for 300 samples and followed by
    // 300 samples of a plain sine.
    const double inputs[] = { 0.0,       1.0,  magnitudeOfLevel(24.0), -magnitudeOfLevel(24.0), notANumber, infinity,
                              -infinity, 1e300 };
    struct Times
    {
        double attackMs, releaseMs;
    };
    const Times times[] = { { 0.0, 0.0 }, { 9.6, 10.24 }, { 240.0, 400.0 } };
    const int algorithms[] = { Algorithm::classic, Algorithm::log2,   Algorithm::linear, Algorithm::linLog,
                               Algorithm::logLin,  Algorithm::analog, Algorithm::chaos,  Algorithm::blackScholes };

    for (int algorithm : algorithms)
        for (int corner = 0; corner < 16; ++corner)
            for (const auto& t : times)
            {
                H h(96000.0);
                // The bits of corner set each of Kappa, Gamma and Lambda to 0 or 1 and Theta to 1
                // or 20. All 16 corners run at each of the three time settings, with rate 96000.
                h.parameters.kappa = (corner & 1) ? 1.0 : 0.0;
                h.parameters.gamma = (corner & 2) ? 1.0 : 0.0;
                h.parameters.lambda = (corner & 4) ? 1.0 : 0.0;
                h.parameters.theta = (corner & 8) ? 20.0 : 1.0;
                h.setTimes(t.attackMs, t.releaseMs);
                for (double input : inputs)
                {
                    // Each extreme input for a while, then an ordinary signal that must be
                    // handled normally again.
                    for (int n = 0; n < 300; ++n)
                        h.run(algorithm, input);
                    for (int n = 0; n < 300; ++n)
                    {
                        h.run(algorithm, 0.5 * std::sin(0.05 * n));
                        const auto& c = h.channel;
                        if (!std::isfinite(c.envelopeDb) || !std::isfinite(c.gainReductionDb) ||
                            !std::isfinite(c.gain) || !std::isfinite(c.ratio))
                        {
                            ADD_FAILURE() << nameOf(algorithm) << " kappa " << h.parameters.kappa << " gamma "
                                          << h.parameters.gamma << " lambda " << h.parameters.lambda << " theta "
                                          << h.parameters.theta << " times " << t.attackMs << "/" << t.releaseMs
                                          << " after input " << input << ": envelope " << c.envelopeDb << " reduction "
                                          << c.gainReductionDb << " gain " << c.gain;
                            // The first failure ends the test, so the output shows one bad state
                            // rather than thousands.
                            return;
                        }
                    }
                }
            }
}

TEST(GainComputers, NonFiniteParametersDoNotLeaveTheStateStuck)
{
    // A NaN parameter may spoil the samples it reaches, but once it is finite again every
    // algorithm must work as before.
    const int algorithms[] = { Algorithm::classic, Algorithm::log2,   Algorithm::linear, Algorithm::linLog,
                               Algorithm::logLin,  Algorithm::analog, Algorithm::chaos,  Algorithm::blackScholes };
    for (int algorithm : algorithms)
        for (int which = 0; which < 5; ++which)
        {
            H h;
            h.run(algorithm, 0.5, 100);
            // Indices 0 to 3 make one parameter NaN; index 4, the nullptr, makes the attack
            // coefficient NaN instead.
            double* parameter[] = { &h.parameters.kappa, &h.parameters.gamma, &h.parameters.lambda, &h.parameters.theta,
                                    nullptr };
            const double attack = h.channel.attackCoeff;
            const double saved = parameter[which] ? *parameter[which] : 0.0;
            if (parameter[which])
                *parameter[which] = notANumber;
            else
                h.channel.attackCoeff = notANumber;
            // 100 samples run with the NaN in place; then the saved value goes back exactly.
            h.run(algorithm, 0.5, 100);
            if (parameter[which])
                *parameter[which] = saved;
            else
                h.channel.attackCoeff = attack;

            // Half a second of ordinary input at 48 kHz, after which the envelope and gain must be
            // finite again.
            h.run(algorithm, 0.5, 24000);
            EXPECT_TRUE(std::isfinite(h.channel.envelopeDb)) << nameOf(algorithm) << " parameter " << which;
            EXPECT_TRUE(std::isfinite(h.channel.gain)) << nameOf(algorithm) << " parameter " << which;
        }
}
