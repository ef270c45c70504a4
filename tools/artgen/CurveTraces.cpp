/*
 * Computes the curves drawn on tiles by running the gain computers and the side-chain filter
 * design offline at 48 kHz. traceAlgorithmStep builds a fresh TraceChannel and loads the
 * algorithm's first factory preset. It settles the channel at a low detector level, steps the
 * level up and back down, and normalises both parts between the resting and the settled high gain
 * reduction. sideChainResponseDb designs a filter for a mode and evaluates its transfer function
 * on a logarithmic frequency grid, without running samples through it.
 */
#include "CurveTraces.h"

#include "Algorithms.h"
#include "EnvelopeTimes.h"
#include "GainComputerDispatch.h"
#include "SideChainEq.h"
#include "SmoothedBiquad.h"
#include "presets/FactoryPreset.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double traceRate = 48000.0;
constexpr double attackFullScaleMs = 240.0; // the controls' full scales, as the processor uses them
constexpr double releaseFullScaleMs = 400.0;
constexpr double lowLevel = 0.001; // -60 dB
constexpr double highLevel = 1.0;  //   0 dB
constexpr double windowTimeConstants = 5.0;
constexpr double settleSeconds = 0.5;

// One channel with what every gain computer reads, set up as after a reset.
struct TraceChannel
{
    ChannelState channel;
    EnvelopeSmoother rms;
    ModulatedDelay delayA;
    ModulatedDelay delayB;
    double volatility = 0.2;
    SmoothedBiquad blackScholesPreFilter;
    SmoothedParameters parameters;

    TraceChannel()
    {
        rms.sampleRate = (float) traceRate;
        rms.setTime(1.0f);
        delayA.prepare((float) traceRate);
        delayB.prepare((float) traceRate);
        designBlackScholesPreFilter(blackScholesPreFilter, traceRate);
        // Starts the envelope far below any level the traces use, so the first run begins as if
        // from silence.
        channel.envelopeDb = -200.0;
    }

    // The channel keeps its state between calls, so successive runs continue from where the
    // previous one stopped.
    double step(int algorithm, double detector)
    {
        channel.detectorSample = detector;
        GainComputerChannel records { channel, rms, delayA, delayB, volatility, blackScholesPreFilter };
        runGainComputer(algorithm, records, parameters, traceRate);
        return channel.gainReductionDb;
    }
};

// The first factory preset of the algorithm gives the curve settings the tile shows.
void applyFirstPreset(int algorithm, TraceChannel& t, double& attackMs, double& releaseMs)
{
    // Defaults used when no factory preset has this algorithm; the envelope coefficients then stay
    // as constructed.
    attackMs = 10.0;
    releaseMs = 40.0;
    for (const auto& preset : makeFactoryPresets())
        if (preset.algorithm == algorithm)
        {
            t.parameters.kappa = std::clamp(preset.kappa, 0.0, 1.0);
            t.parameters.gamma = std::clamp(preset.gamma, 0.0, 1.0);
            t.parameters.lambda = std::clamp(preset.lambda, 0.0, 1.0);
            t.parameters.theta = std::clamp(preset.theta, 1.0, 20.0);
            t.parameters.attack = preset.attack;
            t.parameters.release = preset.release;
            // Controls map to times quadratically: a preset attack of 120 gives a = 0.5 and 240 ×
            // 0.25 = 60 ms. The result is floored at 1 ms so a window never collapses to nothing.
            const double a = preset.attack / attackFullScaleMs, r = preset.release / releaseFullScaleMs;
            attackMs = std::max(1.0, attackFullScaleMs * a * a);
            releaseMs = std::max(1.0, releaseFullScaleMs * r * r);
            t.channel.attackCoeff = envelopeCoefficient(preset.attack, attackFullScaleMs, traceRate);
            t.channel.releaseCoeff = envelopeCoefficient(preset.release, releaseFullScaleMs, traceRate);
            // Only the first matching preset is used.
            return;
        }
}

// Runs `seconds` of a constant detector level, keeping the gain reduction of every sample.
std::vector<double> run(TraceChannel& t, int algorithm, double level, double seconds)
{
    // One sample per step at the trace rate: 0.5 s gives 24000 samples.
    std::vector<double> out((size_t) std::lround(seconds * traceRate));
    for (auto& v : out)
        v = t.step(algorithm, level);
    return out;
}

// `points` samples of a run, rescaled so the run's range maps onto 0..1 (a run that does not
// move stays at 0).
std::vector<float> normalised(const std::vector<double>& run, int points, double from, double to)
{
    std::vector<float> out((size_t) points, 0.0f);
    const double span = to - from;
    for (int i = 0; i < points; ++i)
    {
        // Maps the point index evenly onto the run: with 24001 samples and 101 points, point 50
        // reads sample 12000; the min keeps the last point inside the run.
        const size_t n = std::min(run.size() - 1, (size_t) ((double) i / (points - 1) * (double) (run.size() - 1)));
        // A non-finite sample or a span too small to divide by gives 0. The clamp to -0.2..1.2
        // lets a little overshoot show without leaving the tile.
        const double v = std::isfinite(run[n]) && std::abs(span) > 1e-9 ? (run[n] - from) / span : 0.0;
        out[(size_t) i] = (float) std::clamp(v, -0.2, 1.2);
    }
    return out;
}
} // namespace

StepTrace traceAlgorithmStep(int algorithm, int points)
{
    TraceChannel t;
    double attackMs = 0.0, releaseMs = 0.0;
    applyFirstPreset(algorithm, t, attackMs, releaseMs);

    // Five time constants: a 60 ms attack gives a 0.3 s window.
    const double attackWindow = windowTimeConstants * attackMs / 1000.0;
    const double releaseWindow = windowTimeConstants * releaseMs / 1000.0;

    run(t, algorithm, lowLevel, settleSeconds);
    const double rest = t.channel.gainReductionDb;
    // The rise lasts at least 0.5 s, so top is the settled level even when the attack window is
    // short.
    const auto rise = run(t, algorithm, highLevel, std::max(attackWindow, settleSeconds));
    const double top = rise.back();
    const auto fall = run(t, algorithm, lowLevel, releaseWindow);

    // Keeps only the attack window's samples: a 10 ms attack gives a 0.05 s window, so 2401 of the
    // 24000 samples. The min stops the extra sample from running past the end.
    const std::vector<double> attackPart(
        rise.begin(), rise.begin() + (long) std::min(rise.size(), (size_t) std::lround(attackWindow * traceRate) + 1));
    // Both parts use the same rest and top, so the release starts near 1 and falls toward 0.
    return { normalised(attackPart, points, rest, top), normalised(fall, points, rest, top) };
}

std::vector<float> sideChainResponseDb(int mode, int points)
{
    const SideChainEqSetting* setting = findSideChainEqSetting(mode);
    SmoothedBiquad filter;
    // An unknown mode leaves the filter as constructed, and its target coefficients are evaluated
    // as they stand.
    if (setting != nullptr)
        filter.design(traceRate, setting->frequencyHz, setting->q, setting->gainDb, setting->type);
    const float* c = filter.target; // b0, b1, b2, a1, a2

    std::vector<float> out((size_t) points);
    for (int i = 0; i < points; ++i)
    {
        // Log spacing: f = 20 × 1000^(i/(points − 1)), so the first point is 20 Hz, the last 20000
        // Hz and the middle about 632 Hz.
        const double f = responseLowestHz * std::pow(responseHighestHz / responseLowestHz, (double) i / (points - 1));
        // z1 is e^(−jω), the one-sample delay at frequency f; z2 is the two-sample delay.
        const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f / traceRate);
        const std::complex<double> z2 = z1 * z1;
        const auto h =
            ((double) c[0] + (double) c[1] * z1 + (double) c[2] * z2) / (1.0 + (double) c[3] * z1 + (double) c[4] * z2);
        // Floors the magnitude at 1e-6, so the result never goes below −120 dB and log10 never
        // sees zero.
        out[(size_t) i] = (float) (20.0 * std::log10(std::max(std::abs(h), 1e-6)));
    }
    return out;
}
