#include "DspMath.h"
#include "UlpDistance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

// The engine's own transcendental helpers stand in for tanh, pow and log10 on the hot path;
// they must agree with the C library to within a few units in the last place everywhere, so
// nothing audible or measurable changes.
namespace
{
// Values spread over many binades, both signs.
std::vector<double> wideSpreadOfValues(int exponentLow, int exponentHigh, int count)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(exponentLow, exponentHigh);
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(std::ldexp(mantissa(random), exponent(random)));
    return values;
}
} // namespace

TEST(DspMath, HyperbolicTangentAgreesWithTheLibraryToTwoUlps)
{
    std::int64_t worst = 0;
    for (double x : wideSpreadOfValues(-40, 6, 2000000))
        worst = std::max(worst, ulpsBetween(hyperbolicTangent(x), std::tanh(x)));
    EXPECT_LE(worst, 2);

    // The switch-over point and the special values.
    for (double x : { 0.625, -0.625, std::nextafter(0.625, 0.0), 20.0, 400.0 })
        EXPECT_LE(ulpsBetween(hyperbolicTangent(x), std::tanh(x)), 2) << x;
    EXPECT_EQ(hyperbolicTangent(std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ(hyperbolicTangent(-std::numeric_limits<double>::infinity()), -1.0);
    EXPECT_TRUE(std::signbit(hyperbolicTangent(-0.0)));
    EXPECT_TRUE(std::isnan(hyperbolicTangent(std::nan(""))));
}

TEST(DspMath, DecibelConversionsAgreeWithPowAndLog10)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> decibels(-999.0, 999.0);
    for (int i = 0; i < 200000; ++i)
    {
        const double db = decibels(random);
        const double reference = std::pow(10.0, db / 20.0);
        EXPECT_NEAR(decibelsToGain(db), reference, reference * 4e-14) << db;
    }
    for (double x : wideSpreadOfValues(-60, 10, 200000))
    {
        const double magnitude = std::abs(x);
        EXPECT_NEAR(gainToDecibels(magnitude), 20.0 * std::log10(magnitude), 1e-12) << magnitude;
    }

    EXPECT_EQ(decibelsToGain(-1000.0), 0.0);
    EXPECT_EQ(decibelsToGain(0.0), 1.0);
    EXPECT_TRUE(std::isfinite(decibelsToGain(5000.0)));
    EXPECT_TRUE(std::isnan(decibelsToGain(std::nan(""))));
}
