#include "GainComputers.h"

#include "DspMath.h"

#include <cmath>

namespace
{
constexpr double rmsMsPerKappa = 100.0;
constexpr double linearSlopePerDb = 0.3;
constexpr double exponentialAttackDbPerGamma = 3.0;

// The per-sample fractions of the way the envelope moves, and how far it lies above the
// threshold, as every curve algorithm uses them.
struct EnvelopeTerms
{
    double attack;      // a = 1 - attackCoeff
    double release;     // r = 1 - releaseCoeff
    double toThreshold; // m = -24 - E: 0 or negative once the envelope is at or above it
};

EnvelopeTerms envelopeTerms(const ChannelState& channel) noexcept
{
    return { 1.0 - channel.attackCoeff, 1.0 - channel.releaseCoeff, thresholdDb - channel.envelopeDb };
}

// The envelope of algorithms 1 to 5 never rests below the threshold. A NaN envelope (only a
// NaN parameter can make one) restarts there instead of staying NaN for good.
double floorAtThreshold(double envelopeDb) noexcept
{
    return floorCatchingNan(envelopeDb, thresholdDb);
}

double peakLevel(const ChannelState& channel) noexcept
{
    return levelOfMagnitude(std::abs(channel.detectorSample));
}

// The level of the smaller of the peak and the running RMS, so it never exceeds the peak level.
double rmsLimitedLevel(const ChannelState& channel, EnvelopeSmoother& rms, double kappa) noexcept
{
    const double peak = std::abs(channel.detectorSample);
    rms.setTime((float) (kappa * rmsMsPerKappa));
    const float meanSquare = rms.process((float) peak);
    const float rmsMagnitude = std::sqrt(meanSquare);
    return levelOfMagnitude(capPassingNan(peak, (double) rmsMagnitude));
}

// Moves the whole difference d by the attack fraction.
double exponentialAttack(double envelopeDb, double d, const EnvelopeTerms& t) noexcept
{
    return envelopeDb + t.attack * d;
}

// Falls toward the level by the release fraction, but aims no lower than the threshold.
double exponentialRelease(double envelopeDb, double d, const EnvelopeTerms& t) noexcept
{
    return envelopeDb + floorPassingNan(d, t.toThreshold) * t.release;
}

// Exponential for a rise below 3 dB per unit of Gamma; above it a step independent of the
// rise that grows with the envelope's height above the threshold.
double linearAttack(double envelopeDb, double d, const EnvelopeTerms& t, const SmoothedParameters& p) noexcept
{
    if (d < exponentialAttackDbPerGamma * p.gamma)
        return envelopeDb + d * t.attack;
    return envelopeDb + (1.0 - t.toThreshold * p.kappa * linearSlopePerDb) * t.attack;
}

// A fall independent of the difference; it may pass below the level, and the next samples
// attack back.
double linearRelease(double envelopeDb, const EnvelopeTerms& t, const SmoothedParameters& p) noexcept
{
    return envelopeDb - (1.0 - t.toThreshold * p.lambda * linearSlopePerDb) * t.release;
}

void storeEnvelope(ChannelState& channel, double envelopeDb) noexcept
{
    channel.envelopeDb = envelopeDb;
    computeGainReduction(channel);
}

// One envelope step toward `levelDb`: the attack rule for a rise, the release rule otherwise,
// floored at the threshold, then the static curve. Algorithms 1 and 3 to 5 differ only in
// the level they follow and the two rules.
template <typename Attack, typename Release>
void followLevel(ChannelState& channel, double levelDb, Attack attack, Release release) noexcept
{
    const auto t = envelopeTerms(channel);
    const double e = channel.envelopeDb;
    const double d = levelDb - e;
    const double moved = d > 0.0 ? attack(e, d, t) : release(e, d, t);
    storeEnvelope(channel, floorAtThreshold(moved));
}
} // namespace

void computeGainClassic(ChannelState& channel, EnvelopeSmoother& rms, const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    followLevel(channel, rmsLimitedLevel(channel, rms, p.kappa), exponentialAttack, exponentialRelease);
}

namespace
{
// pow(x, e) for the exponents that need no logarithm: x^0 is 1 for every x, NaN included,
// and x^1 is x, exactly as pow gives them. Kappa rests at 0 by default.
double powerOf(double x, double exponent) noexcept
{
    if (exponent == 0.0)
        return 1.0;
    if (exponent == 1.0)
        return x;
    return std::pow(x, exponent);
}
} // namespace

double signedPow3(double a, double b) noexcept
{
    const double exponent = 3.0 * b;
    if (a >= 0.0)
        return powerOf(a, exponent);
    return -powerOf(-a, exponent);
}

double log2AttackScale(double h, double gamma) noexcept
{
    if (h <= 0.0)
        return 1.0;
    return 1.0 / (h * gamma + 1.0);
}

double log2ReleaseScale(double h, double lambda) noexcept
{
    if (h >= 0.0)
        return 1.0;
    return 1.0 / (1.0 - h * lambda);
}

void computeGainLog2(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    const auto t = envelopeTerms(channel);
    const double e = channel.envelopeDb;
    const double d = peakLevel(channel) - e;
    const double h = signedPow3(d, p.kappa);
    const double o = signedPow3(t.toThreshold, p.kappa);

    double moved;
    if (h > 0.0)
        moved = e + t.attack * h * log2AttackScale(h, p.gamma) * (2.0 * p.kappa + 1.0);
    else
        moved = e + floorPassingNan(o, h) * t.release * log2ReleaseScale(h, p.lambda);
    storeEnvelope(channel, floorAtThreshold(moved));
}

void computeGainLinear(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    followLevel(
        channel, peakLevel(channel),
        [&p](double e, double d, const EnvelopeTerms& t) { return linearAttack(e, d, t, p); },
        [&p](double e, double, const EnvelopeTerms& t) { return linearRelease(e, t, p); });
}

void computeGainLinLog(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    followLevel(
        channel, peakLevel(channel),
        [&p](double e, double d, const EnvelopeTerms& t) { return linearAttack(e, d, t, p); }, exponentialRelease);
}

void computeGainLogLin(ChannelState& channel, const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    followLevel(channel, peakLevel(channel), exponentialAttack,
                [&p](double e, double, const EnvelopeTerms& t) { return linearRelease(e, t, p); });
}

void computeGainAnalog(ChannelState& channel, EnvelopeSmoother& rms, const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    const double level = rmsLimitedLevel(channel, rms, p.kappa);
    const double release = 1.0 - channel.releaseCoeff;

    // Instant attack; otherwise the held level decays toward the threshold, not toward the
    // level, until the level exceeds it again.
    double held = channel.heldLevel;
    held = level > held ? level : held + release * (thresholdDb - held);
    double smoothedLevel = channel.attackCoeff * channel.analogLevel + (1.0 - channel.attackCoeff) * held;

    // Neither value is ever cleared, so a non-finite one (only a non-finite parameter can make
    // one) restarts from the level instead of silencing the algorithm for good.
    if (!std::isfinite(held))
        held = level;
    if (!std::isfinite(smoothedLevel))
        smoothedLevel = held;

    channel.heldLevel = held;
    channel.analogLevel = smoothedLevel;
    storeEnvelope(channel, smoothedLevel);
}
