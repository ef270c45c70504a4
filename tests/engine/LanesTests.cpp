#include "DcBlockerLanes.h"
#include "DspMathLanes.h"
#include "EnvelopeSmootherLanes.h"
#include "GainComputerDispatch.h"
#include "GainComputerHarness.h"
#include "LaneMath.h"
#include "Lanes.h"
#include "NoisyDetector.h"
#include "SmoothedBiquadLanes.h"
#include "UlpDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

// The processing chain runs both channels side by side in lanes. Each lane must compute exactly
// what the scalar code computes for its channel, and no lane may see the other: the SIMD lanes
// give the same bits as plain C++ lanes with the same exp and log, the one-channel lanes give
// the scalar code's bits, and the SIMD lanes differ from the scalar code only by the rounding
// of the polynomial exp and log.
namespace
{
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using Simd = StereoDoubles;
using Plain = PlainLanes<double, 2>;
using Library = PlainLanes<double, 2, LibraryMath>;

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every field of the record bit for bit; the padding after the last one holds whatever the
// compiler's copies left there.
bool sameFields(const SmoothedBiquad& a, const SmoothedBiquad& b)
{
    constexpr auto fieldBytes = offsetof(SmoothedBiquad, gliding) + sizeof(bool);
    static_assert(sizeof(SmoothedBiquad) - fieldBytes < alignof(SmoothedBiquad), "a field after `gliding`");
    return std::memcmp(&a, &b, fieldBytes) == 0;
}

template <typename D> D pair(double left, double right)
{
    return withLane(withLane(D::broadcast(0.0), 0, left), 1, right);
}

template <typename F> F floatPair(float left, float right)
{
    return withLane(withLane(F::broadcast(0.0f), 0, left), 1, right);
}

// A detector signal per channel, with values no signal should carry now and then.
NoisyDetector channelSignal(unsigned seed)
{
    return { seed, 1500, 997 };
}

// Arguments that reach every branch of the lane functions, specials included.
const std::vector<double> specialArguments = {
    0.0,   -0.0,   1e-310, -1e-310, 1e-300, 0.3,     0.624,  0.625,    0.626,     -0.625,
    1.0,   -1.0,   5.0,    -5.0,    19.0,   355.0,   -355.0, 710.0,    1e300,     -1e300,
    999.0, 1000.0, 1001.0, -999.0,  -1000., -1001.0, 60.0,   infinity, -infinity, notANumber,
};

template <typename D, typename Function> std::vector<double> mapPairs(const std::vector<double>& xs, Function f)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < xs.size(); ++i)
    {
        const D y = f(pair<D>(xs[i], xs[xs.size() - 1 - i]));
        out.push_back(laneOf(y, 0));
    }
    return out;
}
} // namespace

// The lane forms of the numeric helpers: the same bits on the SIMD lanes, on plain lanes of two and
// on one channel alone; the scalar function's bits with the C library's exp and log, and within
// float rounding of it with the polynomial exp and log.
TEST(Lanes, NumericHelpersMatchTheScalarRules)
{
    struct Helper
    {
        const char* name;
        double (*scalar)(double);
        Simd (*simd)(Simd);
        Plain (*plain)(Plain);
        MonoDoubles (*mono)(MonoDoubles);
        LibraryDouble (*library)(LibraryDouble);
    };
    const Helper helpers[] = {
        { "hyperbolicTangent", &hyperbolicTangent, &hyperbolicTangent<Simd>, &hyperbolicTangent<Plain>,
          &hyperbolicTangent<MonoDoubles>, &hyperbolicTangent<LibraryDouble> },
        { "decibelsToGain", &decibelsToGain, &decibelsToGain<Simd>, &decibelsToGain<Plain>,
          &decibelsToGain<MonoDoubles>, &decibelsToGain<LibraryDouble> },
        { "levelOfMagnitude", &levelOfMagnitude, &levelOfMagnitude<Simd>, &levelOfMagnitude<Plain>,
          &levelOfMagnitude<MonoDoubles>, &levelOfMagnitude<LibraryDouble> },
    };

    std::vector<double> arguments = specialArguments;
    auto signal = channelSignal(3u);
    for (int n = 0; n < 20000; ++n)
        arguments.push_back(signal.next() * (n % 2 ? 1.0 : 0.003));

    for (const auto& h : helpers)
    {
        const auto simd = mapPairs<Simd>(arguments, h.simd);
        const auto plain = mapPairs<Plain>(arguments, h.plain);
        for (std::size_t i = 0; i < arguments.size(); ++i)
        {
            const double x = arguments[i];
            const double scalar = h.scalar(x);
            ASSERT_TRUE(sameBits(simd[i], plain[i])) << h.name << "(" << x << "): " << simd[i] << " vs " << plain[i];
            ASSERT_TRUE(sameBits(laneOf(h.mono(MonoDoubles::broadcast(x)), 0), simd[i])) << h.name << "(" << x << ")";
            ASSERT_TRUE(sameBits(laneOf(h.library(LibraryDouble::broadcast(x)), 0), scalar))
                << h.name << "(" << x << ")";
            if (std::isnan(scalar))
                ASSERT_TRUE(std::isnan(simd[i])) << h.name << "(" << x << ")";
            else
                ASSERT_LE(ulpsBetween(simd[i], scalar), 4)
                    << h.name << "(" << x << "): " << simd[i] << " vs " << scalar;
        }
    }
}

// The one-instruction forms of the pass helpers and of the larger lane follow the scalar rules
// for NaN and for zeros of either sign.
TEST(Lanes, MinimumAndMaximumKeepTheScalarRulesForNanAndZeros)
{
    const double values[] = { 0.0, -0.0, 1.0, -1.0, notANumber, infinity };
    for (double x : values)
        for (double y : values)
        {
            const auto expectSame = [&](const char* what, Simd simd, double scalar)
            { EXPECT_TRUE(sameBits(laneOf(simd, 0), scalar)) << what << "(" << x << ", " << y << ")"; };
            expectSame("capPassingNan", capPassingNan(Simd::broadcast(x), Simd::broadcast(y)), capPassingNan(x, y));
            expectSame("floorPassingNan", floorPassingNan(Simd::broadcast(x), Simd::broadcast(y)),
                       floorPassingNan(x, y));
            expectSame("largerOf", largerOf(Simd::broadcast(x), Simd::broadcast(y)), x > y ? x : y);
            expectSame("largestLane", largestLane(pair<Simd>(x, y)), y > x ? y : x);
            EXPECT_TRUE(sameBits(laneOf(largestLane(pair<Simd>(x, y)), 1), y > x ? y : x));
        }
}

// The filters and detectors in lanes against their scalar records, channel by channel, bit for
// bit: different signals and settings per channel, designs changed mid-run while the
// coefficients glide, and values no signal should carry.
template <typename F> void checkFloatStages()
{
    SmoothedBiquad filters[2];
    filters[0].design(48000.0, 1000.0f, 0.6f, 4.0f, highShelf);
    filters[1].design(48000.0, 200.0f, 0.7f, 0.0f, highPass);
    SmoothedBiquad scalarFilters[2] = { filters[0], filters[1] };
    SmoothedBiquad* records[2] = { &filters[0], &filters[1] };

    EnvelopeSmoother smoothers[2];
    smoothers[0].sampleRate = 48000.0f;
    smoothers[1].sampleRate = 96000.0f;
    smoothers[0].updateCoefficient();
    smoothers[1].updateCoefficient();
    EnvelopeSmoother scalarSmoothers[2] = { smoothers[0], smoothers[1] };
    EnvelopeSmoother* smootherRecords[2] = { &smoothers[0], &smoothers[1] };

    auto left = channelSignal(11u), right = channelSignal(12u);
    for (int block = 0; block < 12; ++block)
    {
        auto lanes = SmoothedBiquadLanes<F>::load(records);
        auto rms = EnvelopeSmootherLanes<F>::load(smootherRecords);
        for (int n = 0; n < 1000; ++n)
        {
            const float a = (float) left.next(), b = (float) right.next();
            const F y = lanes.process(floatPair<F>(a, b));
            rms.setTime(block % 3 == 0 ? 1.0f : 5.0f * (float) block);
            const F m = rms.process(floatPair<F>(a, b));
            const float expected[2] = { scalarFilters[0].processSample(a), scalarFilters[1].processSample(b) };
            float expectedRms[2];
            for (int c = 0; c < 2; ++c)
            {
                scalarSmoothers[c].setTime(block % 3 == 0 ? 1.0f : 5.0f * (float) block);
                expectedRms[c] = scalarSmoothers[c].process(c == 0 ? a : b);
            }
            for (std::size_t c = 0; c < 2; ++c)
            {
                ASSERT_TRUE(sameBits(laneOf(y, c), expected[c])) << "filter, block " << block << ", sample " << n;
                ASSERT_TRUE(sameBits(laneOf(m, c), expectedRms[c])) << "rms, block " << block << ", sample " << n;
            }
        }
        lanes.store(records);
        rms.store();
        for (int c = 0; c < 2; ++c)
        {
            ASSERT_TRUE(sameFields(filters[c], scalarFilters[c])) << "block " << block;
            ASSERT_EQ(smoothers[c].state, scalarSmoothers[c].state);
        }
        // A new design on one channel only: its lane glides, the other stays settled.
        const float frequency = 300.0f + 500.0f * (float) block;
        filters[block % 2].design(48000.0, frequency, 0.7f, 6.0f, block % 4 < 2 ? peaking : lowShelf);
        scalarFilters[block % 2].design(48000.0, frequency, 0.7f, 6.0f, block % 4 < 2 ? peaking : lowShelf);
    }
}

template <typename D> void checkDcStage()
{
    DcBlockerState stages[2], scalarStages[2];
    stages[0].setUp(48000);
    stages[1].setUp(44100);
    scalarStages[0] = stages[0];
    scalarStages[1] = stages[1];
    DcBlockerState* records[2] = { &stages[0], &stages[1] };

    auto lanes = DcBlockerLanes<D>::load(records);
    auto left = channelSignal(21u), right = channelSignal(22u);
    for (int n = 0; n < 20000; ++n)
    {
        // A DC offset under the noise, so the integrators have work to do.
        const double a = left.next() + 0.25, b = right.next() - 0.5;
        const D y = lanes.process(pair<D>(a, b));
        ASSERT_TRUE(sameBits(laneOf(y, 0), scalarStages[0].process(a))) << n;
        ASSERT_TRUE(sameBits(laneOf(y, 1), scalarStages[1].process(b))) << n;
    }
    lanes.store(records);
    EXPECT_TRUE(sameBits(stages[1].low, scalarStages[1].low));
    EXPECT_TRUE(sameBits(stages[1].band, scalarStages[1].band));
}

TEST(Lanes, FiltersAndDetectorsMatchTheirScalarRecordsBitForBit)
{
    checkFloatStages<Simd::Floats>();
    checkFloatStages<Plain::Floats>();
    checkDcStage<Simd>();
    checkDcStage<Library>();
}

// The identity design passes its input through; the shortcut gives what the arithmetic gives,
// up to the sign of a zero.
TEST(Lanes, IdentityDesignPassesTheDetectorThrough)
{
    SmoothedBiquad filters[2];
    for (auto& f : filters)
        f.design(48000.0, 0.0f, 0.0f, 0.0f, identity);
    SmoothedBiquad* records[2] = { &filters[0], &filters[1] };
    auto computed = SmoothedBiquadLanes<Simd::Floats>::load(records);
    computed.process(Simd::Floats::broadcast(0.0f)); // the one glide step that finds nothing to move
    auto passed = computed;
    ASSERT_TRUE(passed.passesUnchanged());

    auto left = channelSignal(31u), right = channelSignal(32u);
    for (int n = 0; n < 5000; ++n)
    {
        const auto x = floatPair<Simd::Floats>((float) left.next(), (float) right.next());
        const auto y = computed.process(x);
        const auto z = passed.passThrough(x);
        for (std::size_t c = 0; c < 2; ++c)
            ASSERT_TRUE(laneOf(y, c) == laneOf(z, c)) << n;
    }

    filters[1].design(48000.0, 1000.0f, 0.6f, 4.0f, highShelf);
    EXPECT_FALSE(SmoothedBiquadLanes<Simd::Floats>::load(records).passesUnchanged());
}

// Every gain computer on two channels at once gives each channel the bits it gets alone, on SIMD
// lanes and on plain ones: neither lane hears the other, and one channel rendered alone sounds
// exactly as it does beside another.
TEST(Lanes, GainComputersOnTwoChannelsMatchOneChannelAtATime)
{
    const int algorithms[] = { Algorithm::classic, Algorithm::log2,         Algorithm::linear,
                               Algorithm::linLog,  Algorithm::logLin,       Algorithm::analog,
                               Algorithm::chaos,   Algorithm::blackScholes, 9 };
    constexpr double rate = 48000.0;
    for (int algorithm : algorithms)
        for (double kappa : { 0.0, 0.4 })
        {
            SmoothedParameters p;
            p.kappa = kappa;
            p.gamma = 0.3;
            p.lambda = 0.6;
            p.theta = 5.0;

            // Each channel's records as the one-channel gain computers find them after a reset.
            GainComputerHarness simd[2] = { GainComputerHarness(rate), GainComputerHarness(rate) };
            GainComputerHarness plain[2] = { GainComputerHarness(rate), GainComputerHarness(rate) };
            GainComputerHarness mono[2] = { GainComputerHarness(rate), GainComputerHarness(rate) };
            GainComputerChannel simdRecords[2] = { simd[0].records(), simd[1].records() };
            GainComputerChannel plainRecords[2] = { plain[0].records(), plain[1].records() };
            GainComputerChannel* simdChannels[2] = { &simdRecords[0], &simdRecords[1] };
            GainComputerChannel* plainChannels[2] = { &plainRecords[0], &plainRecords[1] };
            auto simdLanes = GainComputerLanes<Simd>::load(simdChannels);
            auto plainLanes = GainComputerLanes<Plain>::load(plainChannels);

            auto left = channelSignal(41u), right = channelSignal(42u);
            for (int n = 0; n < 12000; ++n)
            {
                const double a = left.next(), b = right.next();
                simdLanes.setDetector(pair<Simd>(a, b));
                plainLanes.setDetector(pair<Plain>(a, b));
                withGainComputer(algorithm,
                                 [&](auto computer)
                                 {
                                     computer.step(simdLanes, p, rate);
                                     computer.step(plainLanes, p, rate);
                                 });
                for (std::size_t c = 0; c < 2; ++c)
                {
                    mono[c].parameters = p;
                    mono[c].run(algorithm, c == 0 ? a : b);
                }

                for (std::size_t c = 0; c < 2; ++c)
                {
                    const double envelope = laneOf(simdLanes.envelope.envelopeDb, c);
                    const double gain = laneOf(simdLanes.envelope.gain, c);
                    ASSERT_TRUE(sameBits(envelope, laneOf(plainLanes.envelope.envelopeDb, c)))
                        << algorithm << ", sample " << n;
                    ASSERT_TRUE(sameBits(gain, laneOf(plainLanes.envelope.gain, c))) << algorithm << ", sample " << n;
                    ASSERT_TRUE(sameBits(envelope, mono[c].channel.envelopeDb))
                        << "algorithm " << algorithm << " kappa " << kappa << ", channel " << c << ", sample " << n;
                    ASSERT_TRUE(sameBits(gain, mono[c].channel.gain))
                        << "algorithm " << algorithm << " kappa " << kappa << ", channel " << c << ", sample " << n;
                }
            }
        }
}
