#include "AudioTestSupport.h"

// Settings a host automates while audio runs must take effect then, not only on the first block:
// once the change has settled in, the plug-in sounds like an instance started at the new value.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int changeAt = 30 * blockSize; // 0.32 s
constexpr int totalSamples = 96 * blockSize;
constexpr int comparedFrom = totalSamples - 20 * blockSize; // the last 0.21 s
constexpr double tolerance = 1e-4;

struct LiveChange
{
    const char* label;
    const char* name;
    double before;
    double after;
    Settings others;
    SignalKind signal;
    double frequency;
    double amplitude;
};

[[maybe_unused]] void PrintTo(const LiveChange& c, std::ostream* out)
{
    *out << c.name << " " << c.before << " -> " << c.after;
}

juce::AudioBuffer<float> segment(const juce::AudioBuffer<float>& buffer, int start, int length)
{
    juce::AudioBuffer<float> part(buffer.getNumChannels(), length);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        part.copyFrom(c, 0, buffer, c, start, length);
    return part;
}

Settings withValue(Settings settings, const char* name, double value)
{
    settings.push_back({ name, value });
    return settings;
}

std::vector<LiveChange> liveChanges()
{
    const Settings equalised {
        { "Theta", 4.0 }, { "Feedback", 0.3 }, { "Feedback Tilt", 6.0 }, { "Side Chain Mode", 5.0 }
    };
    return {
        // The tilt equaliser shapes what is fed back: +9 dB around 6 kHz on a noise input.
        { "TiltUp", "Feedback Tilt", 0.0, 9.0, { { "Feedback", 0.3 } }, SignalKind::whiteNoise, 0.0, 0.25 },
        // The same on the other side: +9 dB around 100 Hz.
        { "TiltDown", "Feedback Tilt", 0.0, -9.0, { { "Feedback", 0.3 } }, SignalKind::whiteNoise, 0.0, 0.25 },
        // A 1 kHz high-pass in the detector hardly hears a loud 100 Hz tone, so it reduces less.
        { "SideChainHighPass", "Side Chain Mode", 0.0, 7.0, { { "Theta", 4.0 } }, SignalKind::sine, 100.0, 0.5 },
        // A band-pass around 6 kHz against a 6 kHz tone, starting from the 1 kHz one.
        { "SideChainBandPass", "Side Chain Mode", 5.0, 9.0, { { "Theta", 4.0 } }, SignalKind::sine, 6000.0, 0.5 },
        // A smoothed value: its glide must start again once it had come to rest.
        { "Theta", "Theta", 20.0, 4.0, {}, SignalKind::sine, 1000.0, 0.5 },
        // Another smoothed value, which alone decides how much is fed back.
        { "Feedback", "Feedback", 0.0, 0.5, {}, SignalKind::whiteNoise, 0.0, 0.1 },
        // The processing rate changes: equalisers designed for the old one must be designed again.
        { "OversamplingOn", "Oversampling", 0.0, 1.0, equalised, SignalKind::whiteNoise, 0.0, 0.25 },
        { "OversamplingOff", "Oversampling", 1.0, 0.0, equalised, SignalKind::whiteNoise, 0.0, 0.25 },
        // The detector turns from the fed-back wet signal to the input.
        { "FeedbackOff", "Allow Feedback", 1.0, 0.0, { { "Theta", 4.0 } }, SignalKind::sine, 1000.0, 0.5 },
    };
}
} // namespace

class ChangeWhileRunning : public AudioFixture, public ::testing::WithParamInterface<LiveChange>
{
};

TEST_P(ChangeWhileRunning, SettlesLikeAFreshStartAtTheNewValue)
{
    const auto& c = GetParam();
    SignalSpec spec = defaultSignal(c.signal, rate, (double) totalSamples / rate, 2);
    spec.amplitude = c.amplitude;
    if (c.frequency > 0.0)
        spec.frequency = c.frequency;
    const auto input = makeSignal(spec);

    const auto startedBefore = renderFresh(withValue(c.others, c.name, c.before), input, rate, blockSize);
    const auto startedAfter = renderFresh(withValue(c.others, c.name, c.after), input, rate, blockSize);
    // The change must be one that shows, or the comparison below proves nothing.
    ASSERT_GT(largestDifference(startedBefore, startedAfter, comparedFrom), 100.0 * tolerance);

    // The same set-up changed by automation after a third of a second.
    renderFresh(withValue(c.others, c.name, c.before), segment(input, 0, changeAt), rate, blockSize);
    setParameter(c.name, c.after);
    const auto tail = process(segment(input, changeAt, totalSamples - changeAt));

    const int from = comparedFrom - changeAt;
    const auto expected = segment(startedAfter, comparedFrom, totalSamples - comparedFrom);
    EXPECT_LT(largestDifference(segment(tail, from, totalSamples - comparedFrom), expected), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Settings, ChangeWhileRunning, ::testing::ValuesIn(liveChanges()),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });
