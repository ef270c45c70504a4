#include "DspMath.h"
#include "GainComputers.h"

#include <cmath>

// The rectified detector is the price of an asset. The variance of its log returns and a
// GARCH(1,1) variance give a volatility with a smile around the strike (Theta); a European call
// (zero interest) is priced with it, and the envelope moves toward the call value in dB at a
// speed set by the time to expiry, the option's gamma and vega. The static curve then runs
// with a fixed ratio of 8. Double precision throughout.

namespace
{
constexpr double minimumPrice = 0.001;
constexpr double blackScholesRatio = 8.0;
constexpr double maximumReturnCount = 1000.0;
constexpr double dLimit = 12.0;
const double inverseSqrtTwoPi = 1.0 / std::sqrt(6.283185307179586);

double normalCdf(double y) noexcept
{
    return 0.5 * std::erfc(-y * 0.7071067811865476);
}
double normalDensity(double y) noexcept
{
    return std::exp(y * (-0.5) * y) * inverseSqrtTwoPi;
}

// d1 and d2 nearly always lie beyond +-12 and are clamped there (the price is rarely close to
// the strike), so the distribution values at the clamps are worked out once.
const double cdfAtLowerLimit = normalCdf(-dLimit);
const double cdfAtUpperLimit = normalCdf(dLimit);
const double densityAtLowerLimit = normalDensity(-dLimit);
const double densityAtUpperLimit = normalDensity(dLimit);

double clampedNormalCdf(double y) noexcept
{
    if (y == -dLimit)
        return cdfAtLowerLimit;
    if (y == dLimit)
        return cdfAtUpperLimit;
    return normalCdf(y);
}

double clampedNormalDensity(double y) noexcept
{
    if (y == -dLimit)
        return densityAtLowerLimit;
    if (y == dLimit)
        return densityAtUpperLimit;
    return normalDensity(y);
}

// Between 0.001 and 400; a NaN detector reads as the lowest price.
double priceOf(double detectorSample) noexcept
{
    return floorCatchingNan(std::abs(4.0 * hyperbolicTangent(0.25 * detectorSample)) * 100.0, minimumPrice);
}

// The log return from the previous price; the first price after a reset returns 0.
double takeLogReturn(ChannelState& channel, double price) noexcept
{
    double previous = channel.lastPrice;
    if (previous <= minimumPrice)
    {
        channel.lastPrice = price;
        previous = price;
    }
    double r = 0.0;
    if (previous > minimumPrice && price > minimumPrice)
        r = std::log(clampPassingNan(price / previous, 0.01, 100.0));
    channel.lastPrice = price;
    return r;
}

// Running variance of the returns: a plain average while few are seen, then exponential.
void updateReturnVariance(ChannelState& channel, double r) noexcept
{
    double n = channel.returnCount;
    double v = channel.returnVariance;
    if (n < 1.0)
    {
        v = r * r;
        n = 1.0;
    }
    else
    {
        const double w = capPassingNan(2.0 / (n + 1.0), 0.05);
        v = r * (r * w) + (1.0 - w) * v;
        n = capPassingNan(n + 1.0, maximumReturnCount);
    }
    channel.returnVariance = v;
    channel.returnCount = n;
}

// GARCH weights, base and long-run variance for Kappa: persistence from 0.99 (Kappa 0) down
// to 0.95 (Kappa 1).
void updateGarchWeights(BlackScholesCache& cache, double kappa) noexcept
{
    if (kappa == cache.kappa)
        return;
    const double p = std::pow(kappa, 0.6);
    cache.beta = 0.98 - p * 0.88;
    cache.alpha = p * 0.84 + 0.01;
    cache.omega = std::fmin(std::fmax(std::pow((1.0 - (cache.beta + cache.alpha)) / 0.005, 2.0) * 0.0001, 1e-8), 0.01);
    cache.longRunVariance = cache.omega / ((1.0 - cache.alpha) - cache.beta);
    cache.kappa = kappa;
}

// Longest time to expiry for Gamma: 0.1 to 4.0.
void updateMaximumExpiry(BlackScholesCache& cache, double gamma) noexcept
{
    if (gamma == cache.gamma)
        return;
    cache.maximumExpiry = std::pow(gamma, 4.0) * 3.9 + 0.1;
    cache.gamma = gamma;
}

// The conditional variance after return r; starts from, and falls back to, the long-run one.
double updateGarchVariance(ChannelState& channel, const BlackScholesCache& garch, double r) noexcept
{
    double h0 = channel.garchVariance;
    if (h0 <= 0.0)
        h0 = garch.longRunVariance;
    const double rc = clampPassingNan(r, -0.5, 0.5);
    double h = rc * garch.alpha * rc + garch.omega + h0 * garch.beta;
    h = clampPassingNan(h, 1e-7, 1.0);
    if (!std::isfinite(h))
        h = garch.longRunVariance;
    channel.garchVariance = h;
    return h;
}

// The volatility with its smile around the strike; moneyness is ln(S / K), clamped.
double smileVolatility(double baseVolatility, double moneyness) noexcept
{
    const double m = moneyness;
    const double smile = std::exp(-m * m * 3.0) * 0.3 + 1.0 + m * (-0.1);
    return clampPassingNan(smile * clampPassingNan(baseVolatility, 0.01, 5.0), 0.01, 10.0);
}

// The channel's slowly following volatility; a non-finite or non-positive one restarts from
// the smile volatility.
double updateSmoothedVolatility(double& volatility, double sigma, double speed) noexcept
{
    double v = volatility;
    if (!std::isfinite(v) || v <= 0.0)
        v = sigma;
    v = (1.0 - speed * 0.05) * v + sigma * (speed * 0.05);
    v = clampPassingNan(v, 0.01, 10.0);
    volatility = v;
    return v;
}

struct CallPricing
{
    double valueDb;
    double gamma;
    double vega;
};

// Black-Scholes call with zero interest: value in dB, the option's gamma and vega.
CallPricing priceCall(double price, double strike, double moneyness, double sigma, double expiry) noexcept
{
    const double sT = std::sqrt(expiry);
    const double d1 = (0.5 * sigma * sigma * expiry + moneyness) / (sigma * sT);
    const double d2 = d1 - sigma * sT;
    const double d1c = clampPassingNan(d1, -dLimit, dLimit);
    const double d2c = clampPassingNan(d2, -dLimit, dLimit);

    const double value = clampedNormalCdf(d1c) * price - clampedNormalCdf(d2c) * strike;
    // A NaN value counts as worthless.
    const double bounded = capPassingNan(floorPassingNan(floorCatchingNan(value, 0.0), 1e-6), 1000.0);

    const double phi = clampedNormalDensity(d1c);
    return { gainToDecibels(bounded), phi / (sigma * price * sT), sT * price * phi };
}

// exp(-1 / samples), kept for the last number of samples: the time constant often sits at
// one of its clamps for long stretches.
double envelopeCoefficient(BlackScholesCache& cache, double samples) noexcept
{
    if (samples != cache.envelopeSamples)
    {
        cache.envelopeCoefficient = std::exp(-1.0 / samples);
        cache.envelopeSamples = samples;
    }
    return cache.envelopeCoefficient;
}

// The fraction of the way the envelope moves this sample.
double envelopeStep(BlackScholesCache& cache, const CallPricing& call, double price, double expiry, double volatility,
                    double maximumExpiry, double speed, double rate) noexcept
{
    const double gammaTerm = clampPassingNan(price * clampPassingNan(call.gamma, 0.0, 100.0) * 0.1, 0.5, 3.0);
    const double timeConstant =
        clampPassingNan((expiry / (volatility + 1e-6)) * (maximumExpiry * gammaTerm), 0.0001, 1.0);
    const double c = envelopeCoefficient(cache, rate * timeConstant);
    const double vegaTerm = clampPassingNan(clampPassingNan(call.vega, 0.0, 1000.0) * 0.1, 0.1, 2.5);
    return clampPassingNan((1.0 - c) * (speed * vegaTerm), 1e-6, 1.0);
}

// A non-finite envelope restarts at the threshold; each step moves at most 20 dB.
double moveEnvelope(double envelopeDb, double targetDb, double step) noexcept
{
    double e = envelopeDb;
    if (!std::isfinite(e))
        e = thresholdDb;
    e = clampPassingNan(e, thresholdDb, 40.0);
    return e + step * clampPassingNan(targetDb - e, -20.0, 20.0);
}
} // namespace

void computeGainBlackScholes(ChannelState& channel, double& volatility, const SmoothedParameters& p,
                             double rate) noexcept
{
    const double price = priceOf(channel.detectorSample);
    const double r = takeLogReturn(channel, price);
    updateReturnVariance(channel, r);
    const double realisedVolatility = std::sqrt(rate * clampPassingNan(channel.returnVariance, 1e-7, 1.0));

    auto& cache = channel.blackScholesCache;
    updateGarchWeights(cache, p.kappa);
    const double h = updateGarchVariance(channel, cache, r);
    const double baseVolatility = (p.lambda * 4.0 + 1.0) * clampPassingNan(std::sqrt(h), 0.01, 1.0);

    const double strike = clampPassingNan(p.theta, 1.0, 20.0);
    updateMaximumExpiry(cache, p.gamma);
    const double maximumExpiry = cache.maximumExpiry;
    channel.ratio = blackScholesRatio;

    const double moneyness = clampPassingNan(std::log(price / strike), -10.0, 10.0);
    const double sigma = smileVolatility(baseVolatility, moneyness);
    const double speed = clampPassingNan(realisedVolatility * 0.1, 0.5, 2.0);
    const double v = updateSmoothedVolatility(volatility, sigma, speed);
    const double expiry = clampPassingNan(v + 0.005, 0.005, maximumExpiry * 0.5);

    const auto call = priceCall(price, strike, moneyness, sigma, expiry);
    const double step = envelopeStep(cache, call, price, expiry, v, maximumExpiry, speed, rate);

    channel.envelopeDb = moveEnvelope(channel.envelopeDb, call.valueDb, step);
    computeGainReduction(channel);
}
