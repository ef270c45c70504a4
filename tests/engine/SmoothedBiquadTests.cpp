/*
 * Tests SmoothedBiquad's coefficient design and per-sample filtering, and the side-chain EQ table
 * built on it. Designed target coefficients are checked against analogue prototypes evaluated at
 * bilinear-warped frequencies, so the check does not reuse the coefficient formulas. processSample
 * is driven directly to check the glide of current toward target, the non-finite guard and
 * recovery after it. Every table entry and fixed filter is then checked for stability at every
 * rate. The coefficient arrays hold b0, b1, b2, a1, a2, with a0 taken as 1.
 */
#include "SideChainEq.h"
#include "SmoothedBiquad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>

namespace
{
constexpr double pi = 3.14159265358979323846;

using Complex = std::complex<double>;

// Response of the designed (target) coefficients at a frequency.
double digitalMagnitude(const SmoothedBiquad& filter, double frequency, double rate)
{
    const auto& t = filter.target;
    // z1 is z^-1 on the unit circle at the probe frequency. For example, frequency = rate / 4
    // gives z1 = -j and z2 = -1.
    const Complex z1 = std::polar(1.0, -2.0 * pi * frequency / rate);
    const Complex z2 = z1 * z1;
    // Only target is read, so this is the response the glide heads toward, not the one currently
    // in use.
    const Complex numerator = (double) t[0] + (double) t[1] * z1 + (double) t[2] * z2;
    const Complex denominator = 1.0 + (double) t[3] * z1 + (double) t[4] * z2;
    return std::abs(numerator / denominator);
}

// The analogue prototypes the designs come from, normalised to the corner (s = j * omega),
// evaluated where the bilinear transform maps the digital frequency: omega =
// tan(w / 2) / tan(w0 / 2). This is independent of the coefficient formulas.
double analogueMagnitude(int type, double f0, double q, double gainDb, double frequency, double rate)
{
    // Prewarped frequency relative to the corner: frequency == f0 gives omega = 1. It grows
    // without bound near rate / 2, which is why the caller skips probes there.
    const double omega = std::tan(pi * frequency / rate) / std::tan(pi * f0 / rate);
    const Complex s(0.0, omega);
    // a is the square root of the linear gain. For a +6 dB peak, a ≈ 1.413, and at omega = 1 the
    // peaking ratio is (j a/q)/(j/(a q)) = a^2 ≈ 1.995, which is +6 dB.
    const double a = std::pow(10.0, gainDb / 40.0);
    const Complex s2 = s * s;
    // Shared denominator of the low-pass, high-pass and band-pass prototypes.
    const Complex resonance = s2 + s / q + 1.0;
    switch (type)
    {
        case lowPass: return std::abs(1.0 / resonance);
        case highPass: return std::abs(s2 / resonance);
        case bandPass: return std::abs((s / q) / resonance);
        case peaking: return std::abs((s2 + s * (a / q) + 1.0) / (s2 + s / (a * q) + 1.0));
        // At s = 0 this gives a^2, the full shelf gain, and as s grows it tends to 1. The high
        // shelf below is the mirror image: 1 at DC and a^2 at the top.
        case lowShelf: return std::abs(a * (s2 + (std::sqrt(a) / q) * s + a) / (a * s2 + (std::sqrt(a) / q) * s + 1.0));
        case highShelf:
            return std::abs(a * (a * s2 + (std::sqrt(a) / q) * s + 1.0) / (s2 + (std::sqrt(a) / q) * s + a));
        // Types without a prototype here expect unity gain.
        default: return 1.0;
    }
}

double toDb(double magnitude)
{
    return 20.0 * std::log10(magnitude);
}

SmoothedBiquad designed(double rate, float frequency, float q, float gainDb, int type)
{
    SmoothedBiquad filter;
    filter.design(rate, frequency, q, gainDb, type);
    return filter;
}

// Both poles of 1 + a1 z^-1 + a2 z^-2 lie inside the unit circle.
bool isStable(const float* coefficients)
{
    const double a1 = coefficients[3];
    const double a2 = coefficients[4];
    // Stability triangle for a second-order denominator. Both conditions together put both poles
    // strictly inside the unit circle.
    return std::abs(a2) < 1.0 && std::abs(a1) < 1.0 + a2;
}

void expectSameCoefficients(const float* actual, const float* expected)
{
    // Exact float equality: the designs compared must produce identical bits, not merely close
    // values.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(actual[k], expected[k]) << "coefficient " << k;
}

// Rates shared by the design and tilt tests.
const double testRates[] = { 44100.0, 48000.0, 96000.0 };
} // namespace

TEST(SmoothedBiquad, DesignsMatchTheirAnaloguePrototypes)
{
    struct Case
    {
        const char* name;
        int type;
        float frequency, q, gainDb;
    };
    const Case cases[] = {
        { "low shelf +8 dB", lowShelf, 300.0f, 0.6f, 8.0f },    { "low shelf -6 dB", lowShelf, 300.0f, 0.6f, -6.0f },
        { "high shelf +4 dB", highShelf, 1000.0f, 0.6f, 4.0f }, { "high shelf -6 dB", highShelf, 1000.0f, 0.1f, -6.0f },
        { "low-pass", lowPass, 20000.0f, 0.7f, 0.0f },          { "low-pass low", lowPass, 500.0f, 2.0f, 0.0f },
        { "high-pass", highPass, 200.0f, 0.6f, 0.0f },          { "peaking +6 dB", peaking, 2500.0f, 1.5f, 6.0f },
        { "peaking -9 dB", peaking, 100.0f, 0.1f, -9.0f },      { "band-pass", bandPass, 1000.0f, 0.6f, 0.0f },
        { "band-pass high", bandPass, 6000.0f, 0.7f, 0.0f },
    };
    // Probe frequencies as multiples of each corner, from a decade below to two octaves above.
    const double probeRatios[] = { 0.1, 0.5, 1.0, 2.0, 4.0 };

    for (double rate : testRates)
        for (const auto& c : cases)
        {
            const auto filter = designed(rate, c.frequency, c.q, c.gainDb, c.type);
            for (double ratio : probeRatios)
            {
                const double frequency = c.frequency * ratio;
                // Probes at or above 0.49 of the rate are skipped. For example, the 20 kHz
                // low-pass at 44100 Hz keeps ratio 1.0 (20000 < 21609) but drops ratios 2.0 and
                // 4.0.
                if (frequency >= 0.49 * rate)
                    continue;
                const double expected = analogueMagnitude(c.type, c.frequency, c.q, c.gainDb, frequency, rate);
                // A 0.02 dB tolerance allows float coefficient rounding only, not a different
                // design.
                EXPECT_NEAR(toDb(digitalMagnitude(filter, frequency, rate)), toDb(expected), 0.02)
                    << c.name << " at " << frequency << " Hz, rate " << rate;
            }
        }
}

TEST(SmoothedBiquad, TiltIsABroadPeakPlacedByTheSignOfItsGain)
{
    for (double rate : testRates)
    {
        // A boost peaks at the top of the band, a cut becomes a boost of the bottom.
        const auto up = designed(rate, 0.0f, 0.1f, 2.0f, tilt);
        const auto down = designed(rate, 0.0f, 0.1f, -3.0f, tilt);
        expectSameCoefficients(up.target, designed(rate, 6000.0f, 0.1f, 2.0f, peaking).target);
        expectSameCoefficients(down.target, designed(rate, 100.0f, 0.1f, 3.0f, peaking).target);
        EXPECT_NEAR(toDb(digitalMagnitude(up, 6000.0, rate)), 2.0, 0.01);
        EXPECT_NEAR(toDb(digitalMagnitude(down, 100.0, rate)), 3.0, 0.01);
        // With Q 0.1 the 100 Hz peak is a decade wide, so 1000 Hz is still lifted and must follow
        // the prototype.
        EXPECT_NEAR(toDb(digitalMagnitude(down, 1000.0, rate)),
                    toDb(analogueMagnitude(peaking, 100.0, 0.1, 3.0, 1000.0, rate)), 0.02);
    }
}

TEST(SmoothedBiquad, FreshRecordPassesItsInputUnchanged)
{
    // Each fresh record returns every input exactly, so its coefficients start as, and stay at, a
    // pass-through.
    auto filters = makeIdentityBiquads();
    ASSERT_EQ(filters.size(), 2u);
    const float inputs[] = { 0.5f, -1.0f, 0.25f, 3.0f, -0.125f, 0.0f, 1e-3f };
    for (auto& filter : filters)
    {
        EXPECT_EQ(filter.smoothingRate, 0.1f);
        for (float x : inputs)
            EXPECT_EQ(filter.processSample(x), x);
    }
}

TEST(SmoothedBiquad, CoefficientsGlideATenthOfTheRemainingWayPerSample)
{
    SmoothedBiquad filter;
    filter.design(48000.0, 1000.0f, 0.6f, 4.0f, highShelf);
    const float identity[5] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    // design writes only target; current stays at the identity until samples are processed.
    expectSameCoefficients(filter.current, identity);

    // The first step already filters with coefficients a tenth of the way there.
    float expected[5];
    for (int k = 0; k < 5; ++k)
        expected[k] = identity[k] + (filter.target[k] - identity[k]) * 0.1f;
    // With empty history and input 1, the output equals the first numerator coefficient in use.
    // This shows the coefficients move before the sample is filtered.
    const float y = filter.processSample(1.0f);
    expectSameCoefficients(filter.current, expected);
    EXPECT_EQ(y, expected[0]);

    // 0.9^43 > 1 % > 0.9^44: 44 samples close 99 % of the way, 43 do not yet.
    auto remainingShare = [&](int k)
    { return (filter.target[k] - filter.current[k]) / (filter.target[k] - identity[k]); };
    for (int n = 2; n <= 43; ++n)
        filter.processSample(0.0f);
    bool allWithinOnePercent = true;
    // Coefficients whose target equals the identity are skipped, since their share would divide by
    // zero.
    for (int k = 0; k < 5; ++k)
        if (filter.target[k] != identity[k] && std::abs(remainingShare(k)) > 0.01f)
            allWithinOnePercent = false;
    EXPECT_FALSE(allWithinOnePercent) << "43 samples";

    filter.processSample(0.0f);
    for (int k = 0; k < 5; ++k)
        if (filter.target[k] != identity[k])
        {
            EXPECT_LE(std::abs(remainingShare(k)), 0.01f) << "coefficient " << k << " after 44 samples";
        }
}

TEST(SmoothedBiquad, NonFiniteOutputClearsTheHistoryAndFilteringRecovers)
{
    for (float bad : { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN() })
    {
        SmoothedBiquad filter;
        filter.design(48000.0, 1000.0f, 0.6f, 8.0f, lowShelf);
        for (int n = 0; n < 10; ++n)
            filter.processSample(std::sin(0.3f * (float) n));

        // Coefficients in use just before the bad sample, to check the glide step it still makes.
        const float glided[5] = { filter.current[0], filter.current[1], filter.current[2], filter.current[3],
                                  filter.current[4] };
        // A low shelf fed a non-finite value produces a non-finite output. processSample returns 0
        // for it and zeroes all four history values.
        EXPECT_EQ(filter.processSample(bad), 0.0f);
        EXPECT_EQ(filter.x1, 0.0f);
        EXPECT_EQ(filter.x2, 0.0f);
        EXPECT_EQ(filter.y1, 0.0f);
        EXPECT_EQ(filter.y2, 0.0f);
        // The coefficient move of that sample stands.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(filter.current[k], glided[k] + (filter.target[k] - glided[k]) * 0.1f);

        // The next samples are filtered from a clean state.
        SmoothedBiquad clean = filter;
        // Reference copy with the same coefficients and a cleared history. Bit-equal outputs show
        // nothing of the bad sample survives beyond its coefficient step.
        clean.clearHistory();
        for (int n = 0; n < 20; ++n)
        {
            const float x = 0.5f * std::cos(0.2f * (float) n);
            const float y = filter.processSample(x);
            EXPECT_TRUE(std::isfinite(y));
            EXPECT_EQ(y, clean.processSample(x));
        }
    }
}

TEST(SmoothedBiquad, UnknownTypesAndUnusableResultsLeaveTheTargetAlone)
{
    SmoothedBiquad filter;
    filter.design(48000.0, 1000.0f, 0.6f, 4.0f, highShelf);
    const SmoothedBiquad before = filter;

    // The test treats these codes as types design does not recognise; the target from the last
    // valid design must stay untouched.
    for (int type : { 7, 8, 10, -1 })
    {
        filter.design(48000.0, 300.0f, 0.6f, 8.0f, type);
        expectSameCoefficients(filter.target, before.target);
    }
    // A zero rate gives non-finite coefficients, which are ignored too.
    filter.design(0.0, 300.0f, 0.6f, 8.0f, lowPass);
    expectSameCoefficients(filter.target, before.target);
    // A NaN Q is rejected as well, rather than being replaced like a non-positive Q.
    filter.design(48000.0, 300.0f, std::numeric_limits<float>::quiet_NaN(), 8.0f, lowPass);
    expectSameCoefficients(filter.target, before.target);
    // The design never touches the coefficients in use.
    expectSameCoefficients(filter.current, before.current);
}

TEST(SmoothedBiquad, NonPositiveQActsAsAHundredth)
{
    for (int type : { lowShelf, highShelf, lowPass, highPass, peaking, bandPass })
        for (float q : { 0.0f, -1.0f })
        {
            // Zero and negative Q must give exactly the coefficients of Q 0.01, for every filter
            // type.
            const auto expected = designed(48000.0, 1000.0f, 0.01f, 6.0f, type);
            expectSameCoefficients(designed(48000.0, 1000.0f, q, 6.0f, type).target, expected.target);
        }
}

TEST(SmoothedBiquad, IdentityDesignSettlesToAPassThrough)
{
    SmoothedBiquad filter;
    filter.design(48000.0, 1000.0f, 0.6f, 8.0f, highShelf);
    // 200 samples bring current practically onto the +8 dB shelf (0.9^200 is negligible), so the
    // later glide starts far from the identity.
    for (int n = 0; n < 200; ++n)
        filter.processSample(0.0f);

    // Mode 0 is the identity row of the table.
    const auto* mode0 = findSideChainEqSetting(0);
    ASSERT_NE(mode0, nullptr);
    filter.design(48000.0, mode0->frequencyHz, mode0->q, mode0->gainDb, mode0->type);
    // 400 samples leave 0.9^400 of the distance, well below float resolution. The 1e-6 tolerance
    // below covers rounding in the running filter.
    for (int n = 0; n < 400; ++n)
        filter.processSample(0.0f);
    for (int n = 0; n < 50; ++n)
    {
        const float x = std::sin(0.05f * (float) n);
        EXPECT_NEAR(filter.processSample(x), x, 1e-6f);
    }
}

TEST(SideChainEq, TableHoldsTheTenModesAndNothingElse)
{
    struct Row
    {
        int type;
        float frequency, q, gainDb;
    };
    const Row expected[] = {
        { identity, 0.0f, 0.0f, 0.0f },     { highShelf, 1000.0f, 0.6f, 4.0f }, { lowShelf, 300.0f, 0.6f, 4.0f },
        { highShelf, 1000.0f, 0.6f, 8.0f }, { lowShelf, 300.0f, 0.6f, 8.0f },   { bandPass, 1000.0f, 0.6f, 0.0f },
        { highPass, 200.0f, 0.6f, 0.0f },   { highPass, 1000.0f, 0.6f, 0.0f },  { bandPass, 100.0f, 0.7f, 0.0f },
        { bandPass, 6000.0f, 0.7f, 0.0f },
    };
    for (int mode = 0; mode < 10; ++mode)
    {
        const auto* setting = findSideChainEqSetting(mode);
        ASSERT_NE(setting, nullptr) << mode;
        EXPECT_EQ(setting->type, expected[mode].type) << mode;
        EXPECT_EQ(setting->frequencyHz, expected[mode].frequency) << mode;
        EXPECT_EQ(setting->q, expected[mode].q) << mode;
        // Gain is compared only for shelf rows.
        if (setting->type == lowShelf || setting->type == highShelf)
        {
            EXPECT_EQ(setting->gainDb, expected[mode].gainDb) << mode;
        }
    }
    // The valid modes are exactly 0 to 9; anything outside that range returns nullptr.
    for (int mode : { -1, 10, 1000 })
        EXPECT_EQ(findSideChainEqSetting(mode), nullptr) << mode;
}

TEST(SideChainEq, EverySettingAndFixedFilterIsStableAtEveryRate)
{
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    for (double rate : rates)
    {
        for (int mode = 0; mode < sideChainEqSettingCount; ++mode)
        {
            // The result is dereferenced without a check, which relies on every mode below
            // sideChainEqSettingCount having a row.
            const auto& s = *findSideChainEqSetting(mode);
            EXPECT_TRUE(isStable(designed(rate, s.frequencyHz, s.q, s.gainDb, s.type).target))
                << "mode " << mode << " at " << rate;
        }
        // The tilt over its whole range and the Black-Scholes pre-filter.
        for (float tiltDb : { -12.0f, -3.0f, 0.0f, 3.0f, 12.0f })
            EXPECT_TRUE(isStable(designed(rate, 0.0f, 0.1f, tiltDb, tilt).target))
                << "tilt " << tiltDb << " at " << rate;
        // Fixed -6 dB high shelf with the very low Q of 0.1.
        EXPECT_TRUE(isStable(designed(rate, 1000.0f, 0.1f, -6.0f, highShelf).target)) << rate;

        // The output low-pass, with its corner kept below the rate's Nyquist frequency.
        const float corner = (float) std::min(20000.0, 0.45 * rate);
        const auto lowPassFilter = designed(rate, corner, 0.7f, 0.0f, lowPass);
        EXPECT_TRUE(isStable(lowPassFilter.target)) << "low-pass at " << rate;
        // The passband at 1000 Hz must stay within 0.1 dB of unity at every rate.
        EXPECT_NEAR(toDb(digitalMagnitude(lowPassFilter, 1000.0, rate)), 0.0, 0.1) << rate;
    }
}

TEST(SideChainEq, StableFiltersStayBoundedOnFullScaleNoise)
{
    // A long run through every side-chain setting at the lowest supported rate: a filter
    // that only looked stable would grow until the non-finite guard fired.
    unsigned seed = 12345u;
    auto noise = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the LCG state, divided by 2^23 and shifted by 1, give uniform noise
        // in [-1, 1).
        return (float) ((double) (seed >> 8) / 8388608.0 - 1.0);
    };
    for (int mode = 0; mode < sideChainEqSettingCount; ++mode)
    {
        const auto& s = *findSideChainEqSetting(mode);
        SmoothedBiquad filter;
        // 22050 Hz is the lowest rate in the stability test above.
        filter.design(22050.0, s.frequencyHz, s.q, s.gainDb, s.type);
        float largest = 0.0f;
        for (int n = 0; n < 100000; ++n)
            largest = std::max(largest, std::abs(filter.processSample(noise())));
        // An upper bound of 20 leaves room for the +8 dB shelves (about 2.5 times gain) but
        // catches runaway growth. The lower bound catches a filter that only outputs silence.
        EXPECT_LT(largest, 20.0f) << "mode " << mode;
        EXPECT_GT(largest, 0.0f) << "mode " << mode;
    }
}
