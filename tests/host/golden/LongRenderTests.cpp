#include "GoldenRender.h"
#include "HostFixture.h"
#include "engine/Algorithms.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Long renders through the built bundle, compared by a hash of every output bit with the hashes
// committed in long-renders.txt. The short references of this folder show where a change went
// wrong; these catch what only shows after millions of samples: a rounding that differs once in
// a while somewhere in the chain (a faster exp or log, a reordered sum) flips a float output
// sooner or later, and through the detector's feedback every sample after it.
// SINEWHORL_GOLDEN_REGENERATE=1 writes the hashes anew, as for the short references.
namespace
{
constexpr double longSeconds = 20.0;

// A linear congruential generator, so the signal never depends on the C library.
class Noise
{
public:
    explicit Noise(std::uint64_t seed) : state(seed) {}
    double next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (double) (state >> 11) / 4503599627370496.0 - 1.0; // [-1, 1)
    }

private:
    std::uint64_t state;
};

// What one second of the program holds: the material and its level. Every kind of passage the
// chain treats differently: loud, quiet, transient, tonal, bass-heavy, one-sided, silent, DC.
enum class Material
{
    whiteNoise,
    darkNoise,   // one-pole low-passed: bass-heavy
    burst,       // a loud attack decaying exponentially
    triangle,    // a tone, different in each channel
    square,      // full-scale edges
    silence,     // +0: the chain may come to rest
    leftOnly,    // the right channel silent
    offsetNoise, // noise on a DC offset, for the DC stage
};

struct Passage
{
    Material material;
    double level; // peak, linear
};

constexpr Passage programPassages[] = {
    { Material::whiteNoise, 0.5 },  { Material::darkNoise, 0.9 },    { Material::burst, 1.0 },
    { Material::triangle, 0.3 },    { Material::silence, 0.0 },      { Material::whiteNoise, 0.003 },
    { Material::square, 0.99 },     { Material::leftOnly, 0.6 },     { Material::offsetNoise, 0.2 },
    { Material::darkNoise, 0.05 },  { Material::burst, 0.4 },        { Material::triangle, 0.95 },
    { Material::silence, 0.0 },     { Material::silence, 0.0 },      { Material::whiteNoise, 0.125 },
    { Material::square, 0.02 },     { Material::leftOnly, 0.02 },    { Material::whiteNoise, 1.0 },
    { Material::offsetNoise, 0.7 }, { Material::triangle, 0.00001 },
};

class Program
{
public:
    Program(double sampleRate, std::uint64_t seed) : rate(sampleRate), noise { Noise(seed), Noise(seed + 1) } {}

    void fill(juce::AudioBuffer<float>& signal)
    {
        const int perPassage = (int) rate;
        for (int n = 0; n < signal.getNumSamples(); ++n)
        {
            const auto& passage = programPassages[(std::size_t)(n / perPassage) % std::size(programPassages)];
            const int inPassage = n % perPassage;
            for (int channel = 0; channel < 2; ++channel)
                signal.setSample(channel, n, (float) (passage.level * sample(passage.material, channel, inPassage)));
        }
    }

private:
    double sample(Material material, int channel, int n)
    {
        const auto c = (std::size_t) channel;
        const double white = noise[c].next();
        dark[c] = 0.98 * dark[c] + 0.02 * white;
        const int period = (int) (rate / (110.0 + 70.0 * channel));
        const double phase = (double) (n % period) / period;
        switch (material)
        {
            case Material::whiteNoise: return white;
            case Material::darkNoise: return 8.0 * dark[c];
            case Material::burst:
                envelope[c] = n == 0 ? 1.0 : envelope[c] * (channel == 0 ? 0.9997 : 0.9993);
                return envelope[c] * white;
            case Material::triangle: return 4.0 * (phase < 0.5 ? phase : 1.0 - phase) - 1.0;
            case Material::square: return phase < 0.5 ? 1.0 : -1.0;
            case Material::silence: return 0.0;
            case Material::leftOnly: return channel == 0 ? white : 0.0;
            case Material::offsetNoise: return 0.6 + 0.4 * white;
        }
        return 0.0;
    }

    double rate;
    Noise noise[2];
    double dark[2] {};
    double envelope[2] {};
};

juce::AudioBuffer<float> programSignal(double rate, std::uint64_t seed)
{
    juce::AudioBuffer<float> signal(2, (int) (rate * longSeconds));
    Program(rate, seed).fill(signal);
    return signal;
}

struct Setting
{
    const char* name;
    double value;
};

struct Change
{
    double seconds;
    std::vector<Setting> settings;
};

// The parameter sets: the defaults (the detector hears the previous output, no feedback term),
// feedback through the tilt, feedback not allowed (the detector blends input and output), and
// every stage away from its default.
enum class Settings
{
    defaults,
    feedback,
    feedbackNotAllowed,
    everyStage,
};

std::vector<Setting> settingsOf(Settings settings)
{
    switch (settings)
    {
        case Settings::defaults: return {};
        case Settings::feedback:
            return { { "Feedback", 0.6 }, { "Feedback Tilt", 4.0 }, { "Attack Time", 20.0 }, { "Theta", 4.0 } };
        case Settings::feedbackNotAllowed:
            return { { "Allow Feedback", 0 }, { "Feedback", 0.4 }, { "Side Chain Mode", 6 }, { "Stereo Link", 0.3 } };
        case Settings::everyStage:
            return { { "Stereo Link", 0.5 },    { "Side Chain Mode", 3 },  { "SC EQ to Main", 1 },
                     { "Feedback", 0.3 },       { "Feedback Tilt", -3.0 }, { "Mix Wet", 0.7 },
                     { "Input Gain", 6.0 },     { "Output Gain", -2.0 },   { "Ceiling", 0.8 },
                     { "Internal Trim", 1.2 },  { "Kappa", 0.3 },          { "Gamma", 0.4 },
                     { "Lambda", 0.5 },         { "Theta", 6.0 },          { "Attack Time", 30.0 },
                     { "Release Time", 100.0 }, { "Side Chain Gain", 3.0 } };
    }
    return {};
}

const char* nameOf(Settings settings)
{
    switch (settings)
    {
        case Settings::defaults: return "defaults";
        case Settings::feedback: return "feedback";
        case Settings::feedbackNotAllowed: return "feedback-not-allowed";
        case Settings::everyStage: return "every-stage";
    }
    return "";
}

struct LongCase
{
    std::string name;
    int algorithm;
    bool oversampling;
    Settings settings;
    bool externalKey = false;
    std::vector<int> blocks { 512 };
    std::vector<Change> changes {};
};

void PrintTo(const LongCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<LongCase> longCases()
{
    const std::vector<int> varyingBlocks { 480, 33, 1024, 7, 256 };
    std::vector<LongCase> cases;
    for (const auto& algorithm : namedAlgorithms)
    {
        const auto base = juce::String(algorithm.name).toLowerCase().replace("-", "").toStdString();
        for (bool oversampling : { false, true })
            for (auto settings : { Settings::defaults, Settings::feedback, Settings::everyStage })
            {
                const auto name = base + (oversampling ? "-4x-" : "-off-") + nameOf(settings);
                cases.push_back({ name, algorithm.number, oversampling, settings });
            }
    }
    for (bool oversampling : { false, true })
    {
        const std::string rate = oversampling ? "-4x" : "-off";
        cases.push_back({ "classic" + rate + "-feedback-not-allowed", 1, oversampling, Settings::feedbackNotAllowed });
        cases.push_back({ "classic" + rate + "-external-key", 1, oversampling, Settings::defaults, true });
        cases.push_back({ "analog" + rate + "-external-key-every-stage", 6, oversampling, Settings::everyStage, true });
        cases.push_back({ "linlog" + rate + "-feedback-not-allowed", 4, oversampling, Settings::feedbackNotAllowed });
    }
    cases.push_back({ "classic-4x-varying-blocks", 1, true, Settings::feedback, false, varyingBlocks });
    cases.push_back({ "classic-off-automation",
                      1,
                      false,
                      Settings::defaults,
                      false,
                      { 256 },
                      { { 3.0, { { "Output Gain", -6.0 }, { "Stereo Link", 0.2 }, { "Kappa", 0.7 } } },
                        { 7.5, { { "Side Chain Mode", 5 }, { "Feedback", 0.2 }, { "Release Time", 300.0 } } },
                        { 12.0, { { "Allow Feedback", 0 }, { "Mix Wet", 0.4 }, { "Theta", 2.0 } } },
                        { 16.0, { { "Input Gain", 12.0 }, { "Side Chain Gain", -12.0 }, { "Attack Time", 0.0 } } } } });
    return cases;
}

// FNV-1a over every bit of the output, channel after channel.
std::uint64_t hashOf(const juce::AudioBuffer<float>& audio)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int n = 0; n < audio.getNumSamples(); ++n)
        {
            const float sample = audio.getSample(channel, n);
            unsigned char bytes[sizeof sample];
            std::memcpy(bytes, &sample, sizeof sample);
            for (auto byte : bytes)
                hash = (hash ^ byte) * 1099511628211ull;
        }
    return hash;
}

juce::File hashFile()
{
    return juce::File(SINEWHORL_LONG_RENDER_HASHES);
}

// name -> hash, one "name hash" line each.
std::map<std::string, std::string> readHashes()
{
    std::map<std::string, std::string> hashes;
    juce::StringArray lines;
    lines.addLines(hashFile().loadFileAsString());
    for (const auto& line : lines)
    {
        const auto fields = juce::StringArray::fromTokens(line, " ", "");
        if (fields.size() == 2)
            hashes[fields[0].toStdString()] = fields[1].toStdString();
    }
    return hashes;
}

bool writeHash(const std::string& name, const std::string& hash)
{
    auto hashes = readHashes();
    hashes[name] = hash;
    juce::String text;
    for (const auto& [caseName, caseHash] : hashes)
        text << caseName << " " << caseHash << "\n";
    return hashFile().replaceWithText(text);
}

std::string hexOf(std::uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

} // namespace

class LongRender : public HostFixture, public ::testing::WithParamInterface<LongCase>
{
protected:
    juce::AudioBuffer<float> render(const LongCase& c)
    {
        constexpr double rate = 48000.0;
        setParameter("Algorithm", c.algorithm);
        setParameter("Oversampling", c.oversampling ? 1.0 : 0.0);
        setParameter("Ext Side Chain", c.externalKey ? 1.0 : 0.0);
        for (const auto& setting : settingsOf(c.settings))
            setParameter(setting.name, setting.value);
        prepare(rate, golden::largestBlock(c.blocks));

        const auto input = programSignal(rate, 11);
        const auto key = programSignal(rate, 29);
        juce::AudioBuffer<float> output(2, input.getNumSamples());

        int start = 0;
        auto change = c.changes.begin();
        while (start < input.getNumSamples())
        {
            const int end = change != c.changes.end() ? (int) (change->seconds * rate) : input.getNumSamples();
            const auto segmentKey = golden::slice(key, start, end - start);
            const auto segment = process(golden::slice(input, start, end - start),
                                         c.externalKey ? &segmentKey : nullptr, BlockPlan { c.blocks });
            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom(channel, start, segment, channel, 0, end - start);
            if (change != c.changes.end())
                for (const auto& setting : (change++)->settings)
                    setParameter(setting.name, setting.value);
            start = end;
        }
        return output;
    }
};

TEST_P(LongRender, MatchesTheCommittedHash)
{
    const auto& c = GetParam();
    const auto output = render(c);
    // A hash alone would as happily pin a render gone silent or non-finite.
    for (const auto& channel : measureChannels(output))
    {
        EXPECT_TRUE(channel.allFinite);
        EXPECT_GT(channel.rms, 0.001);
    }
    const auto hash = hexOf(hashOf(output));

    if (golden::regenerating())
    {
        ASSERT_TRUE(writeHash(c.name, hash)) << "cannot write " << hashFile().getFullPathName();
        return;
    }

    const auto hashes = readHashes();
    const auto found = hashes.find(c.name);
    ASSERT_NE(found, hashes.end()) << "no committed hash for " << c.name << " in " << hashFile().getFullPathName();
    EXPECT_EQ(hash, found->second) << c.name << ": the output differs from the committed render somewhere in its "
                                   << longSeconds << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithmAndSetting, LongRender, ::testing::ValuesIn(longCases()),
                         [](const auto& testInfo)
                         {
                             auto name = testInfo.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The hash sees every bit: a single flipped bit anywhere, or a -0 for a +0, changes it.
TEST(LongRenderHash, SeesEveryBit)
{
    juce::AudioBuffer<float> audio(2, 1000);
    audio.clear();
    const auto reference = hashOf(audio);
    for (int channel = 0; channel < 2; ++channel)
    {
        auto flipped = audio;
        flipped.setSample(channel, 999, -0.0f);
        EXPECT_NE(hashOf(flipped), reference) << "channel " << channel;
    }
    auto swapped = audio;
    swapped.setSample(0, 3, 1.0f);
    auto other = audio;
    other.setSample(0, 4, 1.0f);
    EXPECT_NE(hashOf(swapped), hashOf(other));
}
