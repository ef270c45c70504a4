#include "GainComputerHarness.h"
#include "NoisyDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using H = GainComputerHarness;

// The Part's steps written out once more, with nothing shared with the engine (its own
// transcendentals included), to check whole runs against. Steady states have independent values
// (below); how fast the envelope gets there is the Part's definition alone, and this is where a
// slip in its speed terms shows.
struct ReferenceModel
{
    double lastPrice = 0.0, returnVariance = 0.0, returnCount = 0.0, garchVariance = 0.0;
    double volatility = 0.2, envelopeDb = -200.0, gainReductionDb = 0.0, gain = 0.0;

    static double clampTo(double x, double lo, double hi) { return x > hi ? hi : (x < lo ? lo : x); }
    static double cdf(double y) { return 0.5 * std::erfc(-y * 0.7071067811865476); }

    void step(double x, double kappa, double gamma, double lambda, double theta, double rate)
    {
        const double S = std::max(0.001, std::abs(4.0 * std::tanh(0.25 * x)) * 100.0);
        double P = lastPrice;
        if (P <= 0.001)
            P = S;
        const double r = (P > 0.001 && S > 0.001) ? std::log(clampTo(S / P, 0.01, 100.0)) : 0.0;
        lastPrice = S;

        if (returnCount < 1.0)
        {
            returnVariance = r * r;
            returnCount = 1.0;
        }
        else
        {
            const double w = std::min(2.0 / (returnCount + 1.0), 0.05);
            returnVariance = r * (r * w) + (1.0 - w) * returnVariance;
            returnCount = std::min(returnCount + 1.0, 1000.0);
        }
        const double sigmaR = std::sqrt(rate * clampTo(returnVariance, 1e-7, 1.0));

        const double p = std::pow(kappa, 0.6);
        const double beta = 0.98 - p * 0.88;
        const double alpha = p * 0.84 + 0.01;
        const double omega = std::fmin(std::fmax(std::pow((1.0 - (beta + alpha)) / 0.005, 2.0) * 0.0001, 1e-8), 0.01);
        const double h0 = garchVariance <= 0.0 ? omega / ((1.0 - alpha) - beta) : garchVariance;
        const double rc = clampTo(r, -0.5, 0.5);
        garchVariance = clampTo(rc * alpha * rc + omega + h0 * beta, 1e-7, 1.0);

        const double sigma0 = (lambda * 4.0 + 1.0) * clampTo(std::sqrt(garchVariance), 0.01, 1.0);
        const double K = clampTo(theta, 1.0, 20.0);
        const double tau = std::pow(gamma, 4.0) * 3.9 + 0.1;
        const double m = clampTo(std::log(S / K), -10.0, 10.0);
        const double sigma =
            clampTo((std::exp(-m * m * 3.0) * 0.3 + 1.0 + m * (-0.1)) * clampTo(sigma0, 0.01, 5.0), 0.01, 10.0);
        const double k = clampTo(sigmaR * 0.1, 0.5, 2.0);
        volatility = clampTo((1.0 - k * 0.05) * volatility + sigma * (k * 0.05), 0.01, 10.0);

        const double T = clampTo(volatility + 0.005, 0.005, tau * 0.5);
        const double sT = std::sqrt(T);
        const double d1 = (0.5 * sigma * sigma * T + m) / (sigma * sT);
        const double d1c = clampTo(d1, -12.0, 12.0);
        const double d2c = clampTo(d1 - sigma * sT, -12.0, 12.0);
        const double C = cdf(d1c) * S - cdf(d2c) * K;
        const double CdB = 20.0 * std::log10(std::min(1000.0, std::max(1e-6, std::max(0.0, C))));
        const double phi = std::exp(d1c * (-0.5) * d1c) / std::sqrt(6.283185307179586);
        const double optionGamma = phi / (sigma * S * sT);
        const double vega = sT * S * phi;

        const double s =
            clampTo((T / (volatility + 1e-6)) * (tau * clampTo(S * clampTo(optionGamma, 0.0, 100.0) * 0.1, 0.5, 3.0)),
                    0.0001, 1.0);
        const double c = std::exp(-1.0 / (rate * s));
        const double stepSize =
            clampTo((1.0 - c) * (k * clampTo(clampTo(vega, 0.0, 1000.0) * 0.1, 0.1, 2.5)), 1e-6, 1.0);

        const double E = clampTo(envelopeDb, -24.0, 40.0);
        envelopeDb = E + stepSize * clampTo(CdB - E, -20.0, 20.0);
        gainReductionDb = envelopeDb <= -24.0 ? 0.0 : (envelopeDb + 24.0) * (1.0 - 1.0 / 8.0);
        gain = std::pow(10.0, -gainReductionDb / 20.0);
    }
};

H blackScholesAt(double rate, double kappa, double gamma, double lambda, double theta)
{
    H h(rate);
    h.parameters.kappa = kappa;
    h.parameters.gamma = gamma;
    h.parameters.lambda = lambda;
    h.parameters.theta = theta;
    return h;
}
} // namespace

TEST(BlackScholesGain, FirstSamplesAfterConstruction)
{
    auto h = blackScholesAt(48000.0, 0.0, 0.0, 0.0, 20.0);

    // Silence: price 0.001, return 0. GARCH at Kappa 0: alpha 0.01, beta 0.98, omega
    // 0.0001 * 2^2; it starts from the long-run variance 0.0004 / 0.01 = 0.04, so
    // h = 0.0004 + 0.04 * 0.98.
    h.runBlackScholesModel(0.0);
    EXPECT_EQ(h.channel.lastPrice, 0.001);
    EXPECT_EQ(h.channel.returnVariance, 0.0);
    EXPECT_EQ(h.channel.returnCount, 1.0);
    EXPECT_NEAR(h.channel.garchVariance, 0.0396, 1e-15);
    EXPECT_EQ(h.channel.ratio, 8.0);
    // Realised volatility sqrt(48000 * 1e-7) = 0.0693 gives the speed factor 0.5. Smile at
    // m = ln(0.001 / 20): sigma = (1 + 0.99035) * sqrt(0.0396) = 0.39607; the volatility moves
    // 2.5 % of the way there from 0.2.
    const double sigma = (1.0 - std::log(0.001 / 20.0) * 0.1) * std::sqrt(0.0396);
    EXPECT_NEAR(h.volatility, 0.975 * 0.2 + 0.025 * sigma, 1e-12);
    EXPECT_NEAR(h.volatility, 0.2049019, 1e-7);
    // A worthless call (-120 dB) at T = 0.05 (half of the 0.1 s expiry): the envelope, lifted
    // from -200 to -24 dB, falls by 20 dB times the step 0.05 * (1 - exp(-1 / (rate * s)))
    // with s = (0.05 / (v + 1e-6)) * 0.1 * 0.5.
    const double s = (0.05 / (h.volatility + 1e-6)) * (0.1 * 0.5);
    const double stepSize = (1.0 - std::exp(-1.0 / (48000.0 * s))) * 0.05;
    EXPECT_NEAR(h.channel.envelopeDb, -24.0 - 20.0 * stepSize, 1e-12);
    EXPECT_NEAR(h.channel.envelopeDb, -24.001706, 1e-6);
    EXPECT_EQ(h.channel.gainReductionDb, 0.0);
    EXPECT_EQ(h.channel.gain, 1.0);

    // The first sound after silence starts a new price series (the previous price is at the
    // floor), so its return is 0 too; the call is now worth 400 tanh(0.125) - 20.
    h.runBlackScholesModel(0.5);
    EXPECT_NEAR(h.channel.lastPrice, 400.0 * std::tanh(0.125), 1e-12);
    EXPECT_EQ(h.channel.returnVariance, 0.0);
    EXPECT_EQ(h.channel.returnCount, 2.0);
    EXPECT_NEAR(h.channel.garchVariance, 0.0004 + 0.0396 * 0.98, 1e-15);
    EXPECT_NEAR(h.channel.envelopeDb, -23.99829809458226, 1e-10);
    EXPECT_NEAR(h.channel.gainReductionDb, (h.channel.envelopeDb + 24.0) * 7.0 / 8.0, 1e-12);
}

TEST(BlackScholesGain, ReturnsFeedTheVariancesFromTheSecondPrice)
{
    // Kappa 1: alpha 0.85, beta 0.10, omega 0.01, long-run variance 0.01 / 0.05 = 0.2.
    auto h = blackScholesAt(48000.0, 1.0, 1.0, 1.0, 1.0);
    h.runBlackScholesModel(2.0);
    EXPECT_NEAR(h.channel.garchVariance, 0.01 + 0.2 * 0.10, 1e-15);

    const double p1 = h.channel.lastPrice;
    h.runBlackScholesModel(2.2);
    const double p2 = 400.0 * std::tanh(0.55);
    const double r = std::log(p2 / p1);
    EXPECT_NEAR(h.channel.lastPrice, p2, 1e-12);
    EXPECT_NEAR(h.channel.returnVariance, 0.05 * r * r, 1e-15);
    EXPECT_EQ(h.channel.returnCount, 2.0);
    EXPECT_NEAR(h.channel.garchVariance, r * r * 0.85 + 0.01 + 0.03 * 0.10, 1e-15);

    // Large returns are clipped at 0.5 for the GARCH update and the price ratio at 100.
    auto big = blackScholesAt(48000.0, 1.0, 1.0, 1.0, 1.0);
    big.runBlackScholesModel(0.01);
    const double first = big.channel.lastPrice;
    big.runBlackScholesModel(100.0);
    EXPECT_NEAR(big.channel.returnVariance, 0.05 * std::pow(std::log(100.0), 2.0), 1e-12);
    ASSERT_GT(400.0 / first, 100.0);
    EXPECT_NEAR(big.channel.garchVariance, 0.25 * 0.85 + 0.01 + 0.03 * 0.10, 1e-15);
}

TEST(BlackScholesGain, WholeRunsMatchTheModelStepByStep)
{
    struct Case
    {
        double rate, kappa, gamma, lambda, theta;
    };
    const Case cases[] = {
        { 48000.0, 0.0, 0.0, 0.0, 20.0 },
        { 44100.0, 0.3, 0.5, 0.2, 4.0 },
        { 192000.0, 1.0, 1.0, 1.0, 1.0 },
        { 96000.0, 0.7, 0.1, 0.9, 12.0 },
    };
    for (const auto& c : cases)
    {
        auto h = blackScholesAt(c.rate, c.kappa, c.gamma, c.lambda, c.theta);
        ReferenceModel model;
        NoisyDetector detector { 99u };
        for (int n = 0; n < 30000; ++n)
        {
            const double x = detector.next();
            h.runBlackScholesModel(x);
            model.step(x, c.kappa, c.gamma, c.lambda, c.theta, c.rate);
            const auto& ch = h.channel;
            const bool same = std::abs(ch.envelopeDb - model.envelopeDb) <= 1e-9 &&
                              std::abs(ch.gainReductionDb - model.gainReductionDb) <= 1e-9 &&
                              std::abs(ch.gain - model.gain) <= 1e-9 * model.gain + 1e-300 &&
                              std::abs(ch.garchVariance - model.garchVariance) <= 1e-12 &&
                              std::abs(ch.returnVariance - model.returnVariance) <= 1e-12 &&
                              ch.returnCount == model.returnCount &&
                              std::abs(ch.lastPrice - model.lastPrice) <= 1e-12 * model.lastPrice &&
                              std::abs(h.volatility - model.volatility) <= 1e-12;
            if (!same)
            {
                ADD_FAILURE() << "rate " << c.rate << " kappa " << c.kappa << ": differs at sample " << n
                              << ": envelope " << ch.envelopeDb << " vs " << model.envelopeDb << ", volatility "
                              << h.volatility << " vs " << model.volatility;
                break;
            }
        }
        EXPECT_EQ(h.channel.returnCount, 1000.0);
    }
}

// A price held steady settles the model where the textbook puts it, whatever path it takes: the
// GARCH variance at its fixed point omega / (1 - beta) (every return is 0), the smoothed volatility
// at the smile's, and the envelope at the call's value in decibels. A zero-rate call at the strike
// is worth S (2 N(sigma sqrt(T) / 2) - 1); deep in the money, S - K.
TEST(BlackScholesGain, ASteadyPriceSettlesOnTheCallsValue)
{
    const auto normal = [](double y) { return 0.5 * (1.0 + std::erf(y / std::sqrt(2.0))); };
    constexpr double rate = 500.0;                // a low rate makes the slow envelope settle in fewer samples
    constexpr double omega = 0.0004, beta = 0.98; // the GARCH weights at Kappa 0
    constexpr double longestExpiry = 4.0;         // Gamma 1
    constexpr double lambda = 0.25;
    const double baseVolatility = (lambda * 4.0 + 1.0) * std::sqrt(omega / (1.0 - beta));

    const struct
    {
        const char* name;
        double detector;
        bool atTheMoney; // the strike set to the price, else a strike of 1
    } cases[] = {
        { "at the money", 0.1, true },
        { "deep in the money", 0.25, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto h = blackScholesAt(rate, 0.0, 1.0, lambda, 1.0);
        h.runBlackScholesModel(c.detector);
        const double price = h.channel.lastPrice;
        const double strike = c.atTheMoney ? price : 1.0;
        h.parameters.theta = strike;
        for (int n = 0; n < 300000; ++n)
            h.runBlackScholesModel(c.detector);

        // The smile: 1.3 times the base volatility at the strike, less away from it.
        const double m = std::log(price / strike);
        const double sigma = (std::exp(-3.0 * m * m) * 0.3 + 1.0 - 0.1 * m) * baseVolatility;
        const double expiry = std::min(sigma + 0.005, longestExpiry * 0.5);
        const double call =
            c.atTheMoney ? price * (2.0 * normal(0.5 * sigma * std::sqrt(expiry)) - 1.0) : price - strike;

        EXPECT_NEAR(h.channel.garchVariance, omega / (1.0 - beta), 1e-12);
        EXPECT_NEAR(h.volatility, sigma, 1e-9);
        EXPECT_NEAR(h.channel.envelopeDb, 20.0 * std::log10(call), 1e-6);
        EXPECT_NEAR(h.channel.gainReductionDb, (h.channel.envelopeDb + 24.0) * 7.0 / 8.0, 1e-9);
    }
}

// Returns of one size, whatever their signs, have that size squared as their running variance
// once the count has reached its cap.
TEST(BlackScholesGain, TheReturnVarianceIsTheMeanSquareOfTheReturns)
{
    auto h = blackScholesAt(48000.0, 0.5, 0.5, 0.5, 6.0);
    h.runBlackScholesModel(0.2);
    const double low = h.channel.lastPrice;
    h.runBlackScholesModel(0.3);
    const double r = std::log(h.channel.lastPrice / low);
    for (int n = 0; n < 40000; ++n)
        h.runBlackScholesModel(n % 2 == 0 ? 0.2 : 0.3);
    EXPECT_EQ(h.channel.returnCount, 1000.0);
    EXPECT_NEAR(h.channel.returnVariance, r * r, 1e-9 * r * r);
}

TEST(BlackScholesGain, ChangingParametersGiveWhatAFreshComputationGives)
{
    // The weights kept per Kappa and Gamma must follow every change of either.
    auto h = blackScholesAt(48000.0, 0.2, 0.3, 0.5, 6.0);
    NoisyDetector detector { 7u };
    for (int n = 0; n < 24000; ++n)
    {
        if (n % 1000 == 0)
        {
            h.parameters.kappa = (n / 1000 % 3) * 0.4;
            h.parameters.gamma = (n / 1000 % 4) * 0.3;
        }
        auto fresh = h;
        fresh.channel.blackScholesCache = BlackScholesCache {};
        const double x = detector.next();
        h.runBlackScholesModel(x);
        fresh.runBlackScholesModel(x);
        ASSERT_EQ(h.channel.envelopeDb, fresh.channel.envelopeDb) << n;
        ASSERT_EQ(h.channel.garchVariance, fresh.channel.garchVariance) << n;
        ASSERT_EQ(h.volatility, fresh.volatility) << n;
    }
}

TEST(BlackScholesGain, StaysBoundedOverALongNoisyRun)
{
    for (double rate : { 44100.0, 192000.0 })
        for (int corner = 0; corner < 16; ++corner)
        {
            auto h = blackScholesAt(rate, (corner & 1) ? 1.0 : 0.0, (corner & 2) ? 1.0 : 0.0, (corner & 4) ? 1.0 : 0.0,
                                    (corner & 8) ? 20.0 : 1.0);
            NoisyDetector detector { 1234u + (unsigned) corner };
            double highest = -1e9, lowest = 1e9, largestReduction = 0.0;
            for (int n = 0; n < 48000; ++n)
            {
                h.runBlackScholesModel(detector.next());
                const auto& c = h.channel;
                if (!std::isfinite(c.envelopeDb) || !std::isfinite(c.gain) || !std::isfinite(h.volatility))
                {
                    ADD_FAILURE() << "non-finite at sample " << n << ", corner " << corner;
                    break;
                }
                highest = std::max(highest, c.envelopeDb);
                lowest = std::min(lowest, c.envelopeDb);
                largestReduction = std::max(largestReduction, c.gainReductionDb);
            }
            EXPECT_GE(lowest, -44.0) << "corner " << corner << " at " << rate;
            EXPECT_LE(highest, 52.05) << "corner " << corner << " at " << rate;
            EXPECT_LE(largestReduction, 66.5) << "corner " << corner << " at " << rate;
            EXPECT_GE(h.volatility, 0.01);
            EXPECT_LE(h.volatility, 10.0);
        }
}

TEST(BlackScholesGain, LoudestDetectorCapsTheCallAtFourHundred)
{
    // |x| >= 100 gives the price 400; with a strike of 1 the call is worth just under it
    // (about 52 dB). Each step starts from the envelope clamped to 40 dB, so the envelope
    // settles just above 40 dB and can never pass 20 log10(400) = 52.04 dB.
    // (Gamma 0: the shortest expiry, so the envelope gets there quickly.)
    auto h = blackScholesAt(48000.0, 0.5, 0.0, 0.0, 1.0);
    double highest = -1e9;
    for (int n = 0; n < 480000; ++n)
    {
        h.runBlackScholesModel(n % 2 ? 150.0 : -150.0);
        highest = std::max(highest, h.channel.envelopeDb);
    }
    EXPECT_EQ(h.channel.lastPrice, 400.0);
    EXPECT_LE(highest, 20.0 * std::log10(400.0));
    EXPECT_GT(h.channel.envelopeDb, 40.0);
    EXPECT_NEAR(h.channel.gainReductionDb, (h.channel.envelopeDb + 24.0) * 7.0 / 8.0, 1e-9);
}

TEST(BlackScholesGain, SilenceNeverReduces)
{
    auto h = blackScholesAt(48000.0, 0.0, 0.5, 0.5, 10.0);
    for (int n = 0; n < 48000; ++n)
    {
        h.runBlackScholesModel(0.0);
        ASSERT_LE(h.channel.envelopeDb, -24.0);
        ASSERT_GE(h.channel.envelopeDb, -44.0);
        ASSERT_EQ(h.channel.gain, 1.0);
    }
}

TEST(BlackScholesGain, AttackAndReleaseTimesHaveNoEffect)
{
    auto slow = blackScholesAt(48000.0, 0.4, 0.6, 0.3, 5.0);
    auto fast = slow;
    slow.setTimes(240.0, 400.0);
    fast.setTimes(0.0, 0.0);
    NoisyDetector a { 5u }, b { 5u };
    for (int n = 0; n < 24000; ++n)
    {
        slow.runBlackScholesModel(a.next());
        fast.runBlackScholesModel(b.next());
        ASSERT_EQ(slow.channel.envelopeDb, fast.channel.envelopeDb) << n;
        ASSERT_EQ(slow.channel.gain, fast.channel.gain) << n;
    }
}

TEST(BlackScholesGain, NonFiniteStateRestartsFromItsFallbacks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto h = blackScholesAt(48000.0, 1.0, 0.5, 0.5, 4.0);
    for (int n = 0; n < 100; ++n)
        h.runBlackScholesModel(0.3);
    h.channel.envelopeDb = nan;
    h.channel.garchVariance = nan;
    h.volatility = std::numeric_limits<double>::infinity();
    h.runBlackScholesModel(0.3);
    // The envelope restarts at -24 dB, the GARCH variance falls back to the long-run 0.2 and
    // the volatility to the smile volatility.
    EXPECT_GE(h.channel.envelopeDb, -44.0);
    EXPECT_LE(h.channel.envelopeDb, -4.0);
    EXPECT_NEAR(h.channel.garchVariance, 0.2, 1e-15);
    h.runBlackScholesModel(0.3);
    EXPECT_NEAR(h.channel.garchVariance, 0.01 + 0.2 * 0.1, 1e-15);
    EXPECT_TRUE(std::isfinite(h.volatility));

    // A non-finite detector reads as the price floor or the top price.
    h.runBlackScholesModel(nan);
    EXPECT_EQ(h.channel.lastPrice, 0.001);
    h.runBlackScholesModel(std::numeric_limits<double>::infinity());
    EXPECT_EQ(h.channel.lastPrice, 400.0);
    EXPECT_TRUE(std::isfinite(h.channel.envelopeDb));
}

// The processing chain hears the detector through the pre-filter before the model; the shared
// dispatch must do the same for everything that runs the algorithm through it.
TEST(BlackScholesGain, DispatchFiltersTheDetectorBeforeTheModel)
{
    auto dispatched = blackScholesAt(48000.0, 0.3, 0.4, 0.5, 6.0);
    auto byHand = dispatched;
    NoisyDetector detector { 11u };
    for (int n = 0; n < 4000; ++n)
    {
        const double x = detector.next();
        dispatched.run(Algorithm::blackScholes, x);
        byHand.runBlackScholesModel((double) byHand.blackScholesPreFilter.processSample((float) x));
        ASSERT_EQ(dispatched.channel.envelopeDb, byHand.channel.envelopeDb) << n;
        ASSERT_EQ(dispatched.channel.lastPrice, byHand.channel.lastPrice) << n;
    }

    // A loud burst at the top of the band reaches the model 6 dB down.
    auto plain = blackScholesAt(48000.0, 0.3, 0.4, 0.5, 6.0);
    for (int n = 0; n < 2000; ++n)
    {
        dispatched.run(Algorithm::blackScholes, n % 2 ? 0.2 : -0.2);
        plain.runBlackScholesModel(n % 2 ? 0.2 : -0.2);
    }
    EXPECT_NEAR(dispatched.channel.lastPrice / plain.channel.lastPrice, 0.5, 0.01);
}
