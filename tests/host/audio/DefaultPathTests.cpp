#include "AudioTestSupport.h"

#include <complex>

// The signal path as the plug-in starts: Allow Feedback, Filter DC, Filter Ultrasonics and
// Oversampling on. Measurements of the curve elsewhere switch these off to read it cleanly;
// here they stay on, so the paths users hear first are checked too.
namespace
{
constexpr double rate = 48000.0;
constexpr int settledFrom = 24000; // half a second in: envelopes and filters have settled
constexpr double theta = 4.0;      // a ratio that makes the detector's choice of signal audible

double rmsDb(const juce::AudioBuffer<float>& buffer, int channel, int from = settledFrom)
{
    return toDecibels(measureChannels(buffer, from)[(size_t) channel].rms);
}

double meanOf(const juce::AudioBuffer<float>& buffer, int channel, int from)
{
    double sum = 0.0;
    for (int n = from; n < buffer.getNumSamples(); ++n)
        sum += buffer.getSample(channel, n);
    return sum / (buffer.getNumSamples() - from);
}

// a × first + b × second, sample by sample.
juce::AudioBuffer<float> blend(double a, const juce::AudioBuffer<float>& first, double b,
                               const juce::AudioBuffer<float>& second)
{
    juce::AudioBuffer<float> result(first.getNumChannels(), first.getNumSamples());
    for (int c = 0; c < result.getNumChannels(); ++c)
        for (int n = 0; n < result.getNumSamples(); ++n)
            result.setSample(c, n, (float) (a * first.getSample(c, n) + b * second.getSample(c, n)));
    return result;
}

// A sine on both channels, each riding on its own constant offset.
juce::AudioBuffer<float> sineWithOffsets(double frequency, double amplitude, double sampleRate, double seconds,
                                         std::array<double, 2> offsets)
{
    SignalSpec spec;
    spec.kind = SignalKind::sine;
    spec.frequency = frequency;
    spec.amplitude = amplitude;
    spec.sampleRate = sampleRate;
    spec.seconds = seconds;
    auto buffer = makeSignal(spec);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            buffer.setSample(c, n, buffer.getSample(c, n) + (float) offsets[(size_t) c]);
    return buffer;
}
} // namespace

using DefaultPath = AudioFixture;

// With Allow Feedback on, the detector hears the previous wet sample after the gain and before
// anything that follows it, so neither the output gain, the internal trim nor the dry/wet mix
// may move the reduction. Were it to hear the final output, 12 dB less output would mean about
// 5 dB less reduction, and a half-dry mix a different one again.
TEST_F(DefaultPath, FedBackDetectorHearsTheWetSignalBeforeOutputGainAndMix)
{
    // The ceiling is widened so that its soft clip, which follows the output gain, stays out
    // of the level comparison.
    const Settings curve { { "Theta", theta }, { "Ceiling", 3.0 } };
    const auto with = [&curve](Setting extra)
    {
        auto settings = curve;
        settings.push_back(extra);
        return settings;
    };

    const auto input = signalOf(SignalKind::sine, rate, 1.0, 0.5);
    const auto wet = renderFresh(curve, input);
    ASSERT_LT(rmsDb(wet, 0), rmsDb(input, 0) - 3.0) << "the set-up must reduce";

    // The output gain and the trim scale the result; the reduction underneath stays.
    struct Scaling
    {
        Setting setting;
        double db;
    };
    for (const auto& scaling :
         { Scaling { { "Output Gain", -12.0 }, -12.0 }, Scaling { { "Internal Trim", 0.5 }, decibels(0.5) } })
    {
        const auto scaled = renderFresh(with(scaling.setting), input);
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(rmsDb(scaled, c) - scaling.db, rmsDb(wet, c), 0.05)
                << scaling.setting.name << ", channel " << c;
    }

    // Everything after the wet signal is linear in the mix: half wet is the mean of fully dry
    // and fully wet, sample for sample, as long as the wet part is the same.
    const auto dry = renderFresh(with({ "Mix Wet", 0.0 }), input);
    const auto half = renderFresh(with({ "Mix Wet", 0.5 }), input);
    EXPECT_LT(largestDifference(half, blend(0.5, dry, 0.5, wet), settledFrom), 1e-5);
}

// With Allow Feedback off, Feedback only chooses what the detector hears: no feedback term
// reaches the drive. Below the threshold the gain is 1, so the output is the input itself (as
// the dry path delivers it through the oversampler and the output filters). A feedback term of
// 0.9 would make it several times louder.
TEST_F(DefaultPath, FeedbackSwitchedOffAddsNothingToTheOutput)
{
    const auto input = signalOf(SignalKind::sine, rate, 0.5, gainOf(-40.0));
    const auto dry = renderFresh({ { "Mix Wet", 0.0 } }, input);
    const auto output = renderFresh({ { "Allow Feedback", 0.0 }, { "Feedback", 0.9 } }, input);

    // The soft ceiling bends a -40 dB sine by less than 1e-6.
    EXPECT_LT(largestDifference(output, dry), 1e-6);
}

// With Allow Feedback on, Feedback adds that share of the previous output to the drive, once
// per processed sample. Below the threshold the gain is 1, so a sine of angular step w per
// sample comes out 1 / |1 - f e^(-jw)| times as loud; oversampled 4x, w is a quarter of the
// host's. The tilt equaliser at 0 dB leaves the fed-back signal as it is.
TEST_F(DefaultPath, FeedbackRaisesAQuietSineByTheLoopGain)
{
    constexpr double frequency = 1000.0;
    const auto input = signalOf(SignalKind::sine, rate, 0.5, gainOf(-50.0));
    for (double feedback : { 0.5, 0.9 })
        for (bool oversampling : { true, false })
        {
            const double w = 2.0 * juce::MathConstants<double>::pi * frequency / (rate * (oversampling ? 4.0 : 1.0));
            const double loop = std::abs(1.0 - feedback * std::polar(1.0, -w));
            const auto output =
                renderFresh({ { "Feedback", feedback }, { "Oversampling", oversampling ? 1.0 : 0.0 } }, input);
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(rmsDb(output, c, 12000) - rmsDb(input, c, 12000), -decibels(loop), 0.05)
                    << "feedback " << feedback << (oversampling ? ", oversampled" : "") << ", channel " << c;
        }
}

// Filter DC removes a constant offset from each channel, whatever its size and sign, and leaves
// the audio above it as it was. The levels stay below the threshold, so nothing is reduced.
TEST_F(DefaultPath, DcOffsetIsRemovedFromBothChannels)
{
    constexpr double sineAmplitude = 0.01;
    const std::array<double, 2> offsets { 0.02, -0.03 };
    const auto input = sineWithOffsets(1000.0, sineAmplitude, rate, 1.0, offsets);
    const auto output = renderFresh({}, input);

    // A quarter of a second: a whole number of periods of the 1 kHz sine.
    const int lastQuarter = input.getNumSamples() - (int) (rate / 4);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_NEAR(meanOf(output, c, lastQuarter), 0.0, 1e-6) << "channel " << c;
        EXPECT_NEAR(rmsDb(output, c, lastQuarter), toDecibels(sineAmplitude / std::sqrt(2.0)), 0.05) << "channel " << c;
    }
}

// Filter Ultrasonics lowers content above 20 kHz on both channels and leaves the audio band,
// up to its top octave, nearly as it was: its corner lies at 20 kHz of the host's rate, also
// while the processing runs oversampled. Compared with the same render without it, so the
// oversampler's own response cancels out.
TEST_F(DefaultPath, UltrasonicContentIsLoweredOnBothChannels)
{
    constexpr double highRate = 96000.0;
    struct Case
    {
        double frequency;
        double lowestDb;
        double highestDb;
    };
    for (const auto& c : { Case { 1000.0, -0.05, 0.05 }, Case { 10000.0, -0.5, 0.05 }, Case { 30000.0, -60.0, -6.0 } })
    {
        SignalSpec spec;
        spec.frequency = c.frequency;
        spec.amplitude = gainOf(-40.0);
        spec.sampleRate = highRate;
        spec.seconds = 0.25;
        const auto input = makeSignal(spec);
        const auto filtered = renderFresh({}, input, highRate);
        const auto unfiltered = renderFresh({ { "Filter Ultrasonics", 0.0 } }, input, highRate);
        for (int channel = 0; channel < 2; ++channel)
        {
            const double change = rmsDb(filtered, channel, 4800) - rmsDb(unfiltered, channel, 4800);
            EXPECT_GE(change, c.lowestDb) << c.frequency << " Hz, channel " << channel;
            EXPECT_LE(change, c.highestDb) << c.frequency << " Hz, channel " << channel;
        }
    }
}
