#include "GoldenRender.h"
#include "HostFixture.h"
#include "engine/Algorithms.h"

#include <cstdint>
#include <vector>

// The built bundle's output, as a host receives it, for every algorithm with oversampling off
// and on, odd and varying block sizes, two sample rates, oversampling switched while running and
// an external key, compared with the renders committed in references/. A change meant to
// leave the sound alone must leave these alone; tools/regenerate_golden_renders.sh writes them
// anew when the sound is meant to change.
namespace
{
constexpr double renderSeconds = 0.25;

// A program with dynamics: quiet noise, a loud burst, a medium passage and a louder one, each
// channel with its own noise and a slow square wave of its own, so the detector, the stereo
// link and the release all work. Generated here, without the C library, so it never changes.
class Noise
{
public:
    explicit Noise(std::uint64_t seed) : state(seed) {}
    float next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (float) (state >> 40) / 8388608.0f - 1.0f; // [-1, 1)
    }

private:
    std::uint64_t state;
};

float programLevel(double seconds)
{
    if (seconds < 0.04)
        return 0.01f; // -40 dB
    if (seconds < 0.12)
        return 0.7f; // -3 dB
    if (seconds < 0.19)
        return 0.125f; // -18 dB
    return 0.35f;      // -9 dB
}

// Sound, a silence long enough for the processor to come to rest (about a second with every
// stage away from its default), and sound again.
constexpr double gapsSoundSeconds = 0.15;
constexpr double gapsSilenceSeconds = 1.3;
constexpr double gapsSeconds = gapsSoundSeconds + gapsSilenceSeconds + gapsSoundSeconds;

enum class Shape
{
    program,          // the program above
    loudFirstHalf,    // loud in the first half, silent in the second
    soundSilenceSound // the program's opening, a long silence, the program's opening again
};

double lengthSeconds(Shape shape)
{
    return shape == Shape::soundSilenceSound ? gapsSeconds : renderSeconds;
}

juce::AudioBuffer<float> programSignal(double rate, std::uint64_t seed, Shape shape = Shape::program)
{
    const int length = (int) (rate * lengthSeconds(shape));
    juce::AudioBuffer<float> signal(2, length);
    for (int channel = 0; channel < 2; ++channel)
    {
        Noise noise(seed + (std::uint64_t) channel);
        const int squarePeriod = (int) (rate / (60.0 + 25.0 * channel));
        for (int n = 0; n < length; ++n)
        {
            const double t = n / rate;
            const float square = (n / (squarePeriod / 2)) % 2 == 0 ? 0.25f : -0.25f;
            float level = programLevel(t);
            if (shape == Shape::loudFirstHalf)
                level = t < renderSeconds / 2 ? 0.8f : 0.0f;
            if (shape == Shape::soundSilenceSound)
            {
                const double sinceSilence = t - gapsSoundSeconds - gapsSilenceSeconds;
                level =
                    t < gapsSoundSeconds ? programLevel(t) : (sinceSilence < 0.0 ? 0.0f : programLevel(sinceSilence));
            }
            signal.setSample(channel, n, level * (0.75f * noise.next() + square));
        }
    }
    return signal;
}

// Parameters by display name, in their own units.
struct Setting
{
    const char* name;
    double value;
};

// Settings that leave no part of the chain at its default: linking, both equalisers, feedback
// with its tilt, the mix, every gain and the curve parameters.
const std::vector<Setting> everyStageAway = {
    { "Stereo Link", 0.5 },     { "Side Chain Mode", 3 }, { "SC EQ to Main", 1 },  { "Feedback", 0.3 },
    { "Feedback Tilt", -3.0 },  { "Mix Wet", 0.7 },       { "Input Gain", 6.0 },   { "Output Gain", -2.0 },
    { "Ceiling", 0.8 },         { "Internal Trim", 1.2 }, { "Kappa", 0.3 },        { "Gamma", 0.4 },
    { "Lambda", 0.5 },          { "Theta", 6.0 },         { "Attack Time", 30.0 }, { "Release Time", 100.0 },
    { "Side Chain Gain", 3.0 },
};

// A change of parameters while running, at `seconds`.
struct Change
{
    double seconds;
    std::vector<Setting> settings;
};

struct GoldenCase
{
    std::string name;
    int algorithm;
    double rate;
    bool oversampling;
    std::vector<int> blocks;
    bool externalKey = false;
    std::vector<double> oversamplingSwitches {}; // seconds at which "Oversampling" flips
    golden::Match match = golden::Match::exact;
    std::vector<Setting> settings {}; // before preparing
    Shape shape = Shape::program;
    std::vector<Change> changes {};
};

// Test names show the case's name instead of its bytes.
void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string fileName(const char* algorithm)
{
    return juce::String(algorithm).toLowerCase().toStdString();
}

std::vector<GoldenCase> goldenCases()
{
    const std::vector<int> oddBlocks { 61 };
    const std::vector<int> varyingBlocks { 1, 17, 256, 64, 3, 100 };
    std::vector<GoldenCase> cases;
    for (const auto& algorithm : namedAlgorithms)
    {
        cases.push_back({ fileName(algorithm.name) + "-off-odd-blocks", algorithm.number, 48000.0, false, oddBlocks });
        cases.push_back(
            { fileName(algorithm.name) + "-4x-varying-blocks", algorithm.number, 48000.0, true, varyingBlocks });
    }
    cases.push_back({ "classic-96k-off", 1, 96000.0, false, { 128 } });
    cases.push_back({ "classic-96k-4x", 1, 96000.0, true, { 128 } });
    cases.push_back({ "analog-oversampling-switched", 6, 48000.0, true, { 100 }, false, { 0.08, 0.17 } });
    cases.push_back({ "classic-off-external-key", 1, 48000.0, false, { 96 }, true });
    cases.push_back({ "classic-4x-external-key", 1, 48000.0, true, varyingBlocks, true });

    // Every stage away from its default, linking from none to full, the equaliser settings,
    // feedback with Allow Feedback off, the power law of "Log2", parameters moving mid-run.
    const auto exact = golden::Match::exact;
    cases.push_back({ "loglin-off-every-stage", 5, 48000.0, false, oddBlocks, false, {}, exact, everyStageAway });
    cases.push_back({ "analog-4x-every-stage", 6, 48000.0, true, varyingBlocks, false, {}, exact, everyStageAway });
    cases.push_back({ "black-scholes-off-every-stage", 15, 48000.0, false, { 128 }, false, {}, exact, everyStageAway });
    cases.push_back(
        { "log2-4x-power-law-unlinked",
          2,
          48000.0,
          true,
          { 100 },
          false,
          {},
          exact,
          { { "Kappa", 0.4 }, { "Gamma", 0.5 }, { "Lambda", 0.6 }, { "Theta", 8.0 }, { "Stereo Link", 0.0 } } });
    cases.push_back(
        { "linear-off-feedback-not-allowed",
          3,
          48000.0,
          false,
          { 64 },
          false,
          {},
          exact,
          { { "Allow Feedback", 0 }, { "Feedback", 0.5 }, { "Side Chain Mode", 7 }, { "Stereo Link", 0.25 } } });
    cases.push_back(
        { "linlog-4x-external-key-every-stage", 4, 48000.0, true, { 77 }, true, {}, exact, everyStageAway });
    cases.push_back({ "classic-4x-automation",
                      1,
                      48000.0,
                      true,
                      { 128 },
                      false,
                      {},
                      exact,
                      {},
                      Shape::program,
                      { { 0.06, { { "Output Gain", -6.0 }, { "Mix Wet", 0.5 }, { "Stereo Link", 0.3 } } },
                        { 0.13, { { "Side Chain Mode", 5 }, { "Feedback Tilt", 4.0 }, { "Kappa", 0.5 } } } } });

    // Long silences between sounds: the processor comes to rest and must carry on exactly. With
    // Filter DC on, its integrators keep a residue after sound, so the output filters keep
    // working while the chain rests; with it off, everything rests.
    const Shape gaps = Shape::soundSilenceSound;
    const Setting noDc { "Filter DC", 0 };
    auto everyStageNoDc = everyStageAway;
    everyStageNoDc.push_back(noDc);
    cases.push_back({ "classic-4x-silence", 1, 48000.0, true, { 128 }, false, {}, exact, {}, gaps });
    cases.push_back({ "linear-off-silence-no-dc", 3, 48000.0, false, varyingBlocks, false, {}, exact, { noDc }, gaps });
    cases.push_back(
        { "analog-4x-external-key-silence-no-dc", 6, 48000.0, true, { 256 }, true, {}, exact, { noDc }, gaps });
    cases.push_back(
        { "loglin-off-every-stage-silence-no-dc", 5, 44100.0, false, { 61 }, false, {}, exact, everyStageNoDc, gaps });
    cases.push_back({ "black-scholes-4x-silence-no-dc", 15, 48000.0, true, { 128 }, false, {}, exact, { noDc }, gaps });
    return cases;
}

} // namespace

class GoldenRender : public HostFixture, public ::testing::WithParamInterface<GoldenCase>
{
protected:
    // Renders the case: settings before preparation (oversampling is never switched with the
    // first block), then the signal in segments between the oversampling switches and the
    // changes of parameters.
    juce::AudioBuffer<float> render(const GoldenCase& c)
    {
        setParameter("Algorithm", c.algorithm);
        setParameter("Oversampling", c.oversampling ? 1.0 : 0.0);
        setParameter("Ext Side Chain", c.externalKey ? 1.0 : 0.0);
        for (const auto& setting : c.settings)
            setParameter(setting.name, setting.value);
        prepare(c.rate, golden::largestBlock(c.blocks));

        const auto input = programSignal(c.rate, 1, c.shape);
        const auto key = programSignal(c.rate, 7, c.shape == Shape::program ? Shape::loudFirstHalf : c.shape);
        juce::AudioBuffer<float> output(2, input.getNumSamples());

        // Each boundary: where it lies, and whether it flips oversampling or applies a change.
        std::vector<std::pair<int, const Change*>> boundaries;
        for (double seconds : c.oversamplingSwitches)
            boundaries.push_back({ (int) (seconds * c.rate), nullptr });
        for (const auto& change : c.changes)
            boundaries.push_back({ (int) (change.seconds * c.rate), &change });
        std::sort(boundaries.begin(), boundaries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        boundaries.push_back({ input.getNumSamples(), nullptr });

        bool oversampling = c.oversampling;
        int start = 0;
        for (const auto& [end, change] : boundaries)
        {
            const auto segmentKey = golden::slice(key, start, end - start);
            const auto segment = process(golden::slice(input, start, end - start),
                                         c.externalKey ? &segmentKey : nullptr, BlockPlan { c.blocks });
            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom(channel, start, segment, channel, 0, end - start);
            if (change != nullptr)
                for (const auto& setting : change->settings)
                    setParameter(setting.name, setting.value);
            else
            {
                oversampling = !oversampling;
                setParameter("Oversampling", oversampling ? 1.0 : 0.0);
            }
            start = end;
        }
        return output;
    }
};

TEST_P(GoldenRender, MatchesTheReference)
{
    const auto& c = GetParam();
    const auto output = render(c);
    const auto file = golden::referenceFile(c.name);

    if (golden::regenerating())
    {
        ASSERT_TRUE(golden::writeReference(file, output)) << "cannot write " << file.getFullPathName();
        return;
    }

    const auto reference = golden::readReference(file, 2);
    ASSERT_TRUE(reference.has_value()) << "no reference render " << file.getFullPathName()
                                       << " (tools/regenerate_golden_renders.sh writes them)";
    EXPECT_EQ(golden::compare(output, *reference, c.match), "");
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithmAndPath, GoldenRender, ::testing::ValuesIn(goldenCases()),
                         [](const auto& testInfo)
                         {
                             auto name = testInfo.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The comparison itself: exact means the same bits; the tolerance admits float rounding
// relative to the render's peak and nothing more; a NaN never matches a number.
TEST(GoldenCompare, ExactAndToleranceModes)
{
    juce::AudioBuffer<float> reference(2, 4);
    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < 4; ++n)
            reference.setSample(channel, n, 0.5f - 0.25f * (float) n);

    struct Change
    {
        const char* what;
        float sample; // channel 1, sample 2: 0.0 in the reference
        bool exact, withinRounding;
    };
    const Change changes[] = {
        { "unchanged", 0.0f, true, true },
        { "negative zero", -0.0f, false, true },
        { "rounding", (float) (0.4 * golden::floatRoundingBound), false, true },
        { "beyond rounding", (float) (0.6 * golden::floatRoundingBound), false, false },
        { "NaN", std::numeric_limits<float>::quiet_NaN(), false, false },
    };
    for (const auto& change : changes)
    {
        auto output = reference;
        output.setSample(1, 2, change.sample);
        EXPECT_EQ(golden::compare(output, reference, golden::Match::exact).empty(), change.exact) << change.what;
        EXPECT_EQ(golden::compare(output, reference, golden::Match::withinFloatRounding).empty(), change.withinRounding)
            << change.what;
    }

    juce::AudioBuffer<float> shorter(2, 3);
    EXPECT_NE(golden::compare(shorter, reference, golden::Match::withinFloatRounding), "");
}

// A written reference reads back bit for bit, NaN and negative zero included.
TEST(GoldenCompare, ReferencesRoundTrip)
{
    juce::AudioBuffer<float> audio(2, 5);
    const float values[] = { 0.0f, -0.0f, 1.0e-40f, std::numeric_limits<float>::quiet_NaN(), -0.75f };
    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < 5; ++n)
            audio.setSample(channel, n, values[n] * (float) (channel + 1));

    const auto file = juce::File::createTempFile(".f32.gz");
    ASSERT_TRUE(golden::writeReference(file, audio));
    const auto back = golden::readReference(file, 2);
    file.deleteFile();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(golden::compare(*back, audio, golden::Match::exact), "");
}
