#include "LaneMath.h"
#include "UlpDistance.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The two-lane exponential and logarithm stand in for the C library in the chain. Over every
// argument they must stay within 1 unit in the last place of the library's result; where the
// library gives a special value (infinity, zero, NaN, a subnormal) they give the same bits; and
// the SIMD and scalar paths agree bit for bit, so a render does not depend on the path taken.
namespace
{
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double quietNan = std::numeric_limits<double>::quiet_NaN();
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();

struct Worst
{
    std::int64_t ulps = 0;
    double argument = 0.0;
    long exact = 0;
    long total = 0;
    std::string failure; // the first argument that broke a rule other than the error bound
};

template <typename D> D applyLanes(bool exponential, D x)
{
    return exponential ? expLanes(x) : logLanes(x);
}

template <typename D> void lanesOf(bool exponential, double a, double b, double (&out)[2])
{
    const double in[2] = { a, b };
    applyLanes(exponential, D::load(in)).store(out);
}

void check(bool exponential, double x, double ours, double scalarPath, Worst& worst)
{
    const double library = exponential ? std::exp(x) : std::log(x);
    ++worst.total;
    if (lane_bits::bitsOf(ours) != lane_bits::bitsOf(scalarPath) && worst.failure.empty())
        worst.failure = "SIMD and scalar paths differ at " + std::to_string(x);

    const bool special = !std::isnormal(library);
    if (special && lane_bits::bitsOf(ours) != lane_bits::bitsOf(library) && worst.failure.empty())
        worst.failure = "special value differs from the library's at " + std::to_string(x);
    if (special)
        return;

    const auto ulps = ulpsBetween(ours, library);
    worst.exact += ulps == 0 ? 1 : 0;
    if (ulps > worst.ulps)
    {
        worst.ulps = ulps;
        worst.argument = x;
    }
}

Worst measure(bool exponential, const std::vector<double>& arguments)
{
    Worst worst;
    for (std::size_t i = 0; i < arguments.size(); i += 2)
    {
        const double a = arguments[i];
        const double b = i + 1 < arguments.size() ? arguments[i + 1] : 1.0;
        double ours[2], scalar[2];
        lanesOf<StereoDoubles>(exponential, a, b, ours);
        lanesOf<PlainLanes<double, 2>>(exponential, a, b, scalar);
        check(exponential, a, ours[0], scalar[0], worst);
        if (i + 1 < arguments.size())
            check(exponential, b, ours[1], scalar[1], worst);
    }
    return worst;
}

void report(const char* name, const Worst& worst)
{
    std::printf("%s: max %lld ulp against the C library (at %.17g), %.4f %% identical, %ld arguments\n", name,
                (long long) worst.ulps, worst.argument, 100.0 * (double) worst.exact / (double) worst.total,
                worst.total);
    ::testing::Test::RecordProperty(std::string(name) + "MaxUlps", std::to_string(worst.ulps));
}

std::vector<double> evenlySpaced(double from, double to, int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(from + (to - from) * (double) i / (double) (count - 1));
    return values;
}

// Random doubles of every size: random mantissa, random binary exponent in [low, high].
std::vector<double> acrossBinades(int low, int high, int count, unsigned seed, bool negativesToo)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(negativesToo ? -1.0 : 0.5, 1.0);
    std::uniform_int_distribution<int> exponent(low, high);
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(std::ldexp(mantissa(random), exponent(random)));
    return values;
}

std::vector<double> appended(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

// The chain takes e^x of decibels (-115 to +115 nepers), of -1 / (time × rate), of -y²/2 and of
// 2|x| in tanh: all of it, and the overflow and underflow edges beyond.
TEST(LaneMath, ExponentialIsWithinOneUlpOfTheLibraryEverywhere)
{
    std::vector<double> arguments = evenlySpaced(-746.0, 710.0, 3000001);
    arguments = appended(arguments, evenlySpaced(-1.0, 1.0, 1000001));
    arguments = appended(arguments, acrossBinades(-1074, 10, 1000000, 1, true));
    arguments = appended(arguments, { 0.0,
                                      -0.0,
                                      smallestSubnormal,
                                      -smallestSubnormal,
                                      DBL_MIN,
                                      lane_math::expFastLimit,
                                      -lane_math::expFastLimit,
                                      std::nextafter(lane_math::expFastLimit, infinity),
                                      std::nextafter(-lane_math::expFastLimit, -infinity),
                                      709.782712893384,   // e^x just below the largest double
                                      709.7827128933841,  // overflow
                                      -708.3964185322641, // e^x near the smallest normal
                                      -745.1332191019411, // the smallest subnormal
                                      -745.1332191019412, // underflow to zero
                                      1000.0 * 0.11512925464970228420,
                                      -1000.0 * 0.11512925464970228420,
                                      1.0e300,
                                      -1.0e300,
                                      infinity,
                                      -infinity,
                                      quietNan,
                                      -quietNan });
    const auto worst = measure(true, arguments);
    report("exp", worst);
    EXPECT_LE(worst.ulps, 1) << "at " << worst.argument;
    EXPECT_EQ(worst.failure, "");
}

// The chain takes logarithms of detector magnitudes (0 to 1000, subnormal doubles included) and
// of price ratios; the hardest arguments lie near 1, where nothing of ln 2 helps.
TEST(LaneMath, LogarithmIsWithinOneUlpOfTheLibraryEverywhere)
{
    std::vector<double> arguments = evenlySpaced(0.70, 1.42, 3000001);
    arguments = appended(arguments, acrossBinades(-1074, 1024, 1000000, 2, false));
    arguments = appended(arguments, acrossBinades(-40, 10, 1000000, 3, false));
    for (int exponent = -1074; exponent <= 1023; ++exponent)
    {
        const double power = std::ldexp(1.0, exponent);
        for (double x : { power, std::nextafter(power, 0.0), std::nextafter(power, infinity),
                          power * 1.4142135623730951, power * 0.7071067811865476 })
            arguments.push_back(x);
    }
    arguments = appended(arguments, { 0.0, -0.0, -1.0, -smallestSubnormal, 1.0, std::nextafter(1.0, 0.0),
                                      std::nextafter(1.0, 2.0), DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_MAX, 1000.0,
                                      infinity, -infinity, quietNan, -quietNan });
    const auto worst = measure(false, arguments);
    report("log", worst);
    EXPECT_LE(worst.ulps, 1) << "at " << worst.argument;
    EXPECT_EQ(worst.failure, "");
}

// A lane's result never depends on what sits in the other lane, special values included.
TEST(LaneMath, LanesAreIndependent)
{
    for (bool exponential : { true, false })
        for (double x : { 0.5, 3.0, 800.0, -800.0 })
            for (double neighbour : { 1.0, quietNan, -infinity, 0.0, 1.0e-310 })
            {
                double alone[2], paired[2];
                lanesOf<StereoDoubles>(exponential, x, 1.0, alone);
                lanesOf<StereoDoubles>(exponential, x, neighbour, paired);
                EXPECT_EQ(lane_bits::bitsOf(alone[0]), lane_bits::bitsOf(paired[0]))
                    << (exponential ? "exp " : "log ") << x << " beside " << neighbour;
            }
}
