#include "ProcessorFixture.h"

#include <random>

// After a reset the processor must sound exactly like one that never heard the audio before
// it: envelopes, smoothers, filter histories and delay lines all start again from silence. Two
// instances are compared: one that heard loud audio, one that heard silence. A short pause
// before the reset lets what a reset rightly keeps (the oversampler's filters, the last wet
// sample) fall silent in both, while every state that a reset clears still holds the loud past.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr int loudSamples = 14400; // 0.3 s
constexpr int pauseSamples = 960;  // 20 ms
constexpr int afterSamples = 24000;

struct Setup
{
    const char* label;
    std::vector<std::pair<const char*, float>> settings;
};

enum class Trigger
{
    editorRequest,      // the editor's reset request, with its fade
    oversamplingSwitch, // automation switching oversampling, which resets too
};

struct ResetCase
{
    Setup setup;
    bool oversampling;
    Trigger trigger;
};

[[maybe_unused]] void PrintTo(const ResetCase& c, std::ostream* out)
{
    *out << c.setup.label;
}

const Setup setups[] = {
    // Full line feedback: the delay lines would keep the loud past for ever.
    { "ChaosLines", { { "Algorithm", 7.0f }, { "Gamma", 1.0f }, { "Lambda", 1.0f }, { "Kappa", 0.3f } } },
    // A 400 ms release and a 100 ms RMS window.
    { "ClassicEnvelope", { { "Algorithm", 1.0f }, { "Kappa", 1.0f }, { "Release Time", 400.0f } } },
    // The fed-back drive through the tilt equaliser, the side-chain equaliser on both paths.
    { "FeedbackAndEqualisers",
      { { "Algorithm", 3.0f },
        { "Feedback", 0.3f },
        { "Feedback Tilt", 6.0f },
        { "Side Chain Mode", 4.0f },
        { "SC EQ to Main", 1.0f } } },
};

std::vector<ResetCase> resetCases()
{
    std::vector<ResetCase> cases;
    for (const auto& setup : setups)
        for (bool oversampling : { false, true })
            for (auto trigger : { Trigger::editorRequest, Trigger::oversamplingSwitch })
                cases.push_back({ setup, oversampling, trigger });
    return cases;
}

// Noise riding on a constant offset, the same on every call.
juce::AudioBuffer<float> noise(int samples, float amplitude, float offset, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    juce::AudioBuffer<float> buffer(2, samples);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < samples; ++n)
            buffer.setSample(c, n, offset + uniform(random));
    return buffer;
}

juce::AudioBuffer<float> silence(int samples)
{
    juce::AudioBuffer<float> buffer(2, samples);
    buffer.clear();
    return buffer;
}
} // namespace

class Reset : public ProcessorTest, public ::testing::WithParamInterface<ResetCase>
{
protected:
    // A fresh instance that hears `before`, is reset, and then renders the common signal.
    juce::AudioBuffer<float> renderAfterReset(const juce::AudioBuffer<float>& before)
    {
        const auto& c = GetParam();
        processor = std::make_unique<Processor>();
        useLayout(false);
        setParameterNamed("Theta", 4.0f);
        for (const auto& [name, value] : c.setup.settings)
            setParameterNamed(name, value);
        setParameterNamed("Oversampling", c.oversampling ? 1.0f : 0.0f);
        prepare(rate, blockSize);

        auto heard = before;
        processInBlocks(heard, blockSize);

        if (c.trigger == Trigger::editorRequest)
        {
            processor->editorLink().requestReset();
        }
        else
        {
            setParameterNamed("Oversampling", c.oversampling ? 0.0f : 1.0f);
        }

        auto after = noise(afterSamples, 0.4f, 0.05f, 2);
        processInBlocks(after, blockSize);
        return after;
    }
};

TEST_P(Reset, SoundsLikeAnInstanceThatHeardOnlySilence)
{
    auto loudThenPause = noise(loudSamples + pauseSamples, 0.9f, 0.3f, 1);
    for (int c = 0; c < 2; ++c)
        loudThenPause.clear(c, loudSamples, pauseSamples);

    const auto afterLoud = renderAfterReset(loudThenPause);
    const auto afterSilence = renderAfterReset(silence(loudSamples + pauseSamples));

    float largest = 0.0f;
    int where = 0;
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < afterSamples; ++n)
        {
            const float difference = std::abs(afterLoud.getSample(c, n) - afterSilence.getSample(c, n));
            if (difference > largest)
            {
                largest = difference;
                where = n;
            }
        }
    EXPECT_LT(largest, 1e-6f) << "at sample " << where << " after the reset";
}

INSTANTIATE_TEST_SUITE_P(Setups, Reset, ::testing::ValuesIn(resetCases()),
                         [](const auto& testInfo)
                         {
                             const auto& c = testInfo.param;
                             return std::string(c.setup.label) + (c.oversampling ? "Oversampled" : "") +
                                    (c.trigger == Trigger::editorRequest ? "EditorRequest" : "OversamplingSwitch");
                         });
