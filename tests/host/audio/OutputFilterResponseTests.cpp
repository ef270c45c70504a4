#include "AudioTestSupport.h"

#include <complex>

// Filter Ultrasonics is a 20 kHz, Q 0.7 low-pass at the host rate, also when the processing
// runs oversampled, wherever the rate leaves an ultrasonic band to remove (44 kHz up). Below, the
// corner crowds half the rate (it reaches it at 40 kHz): the stage passes the signal unchanged
// instead of cutting audible content. The lowest filtering rate is pinned on both sides.
namespace
{
constexpr double cornerHz = 20000.0;
constexpr double cornerQ = 0.7;
constexpr double testTones[] = { 10000.0, 18000.0, 20000.0 };
constexpr double seconds = 0.5;
// The last tenth of a second, long after the filters have settled: every tone (a multiple of
// 10 Hz) fits a whole number of cycles into it, so each is measured free of the others.
constexpr double measuredSeconds = 0.1;

// The textbook second-order low-pass (bilinear transform, cosine-warped), in double precision.
double lowPassGain(double frequency, double rate)
{
    const double w0 = 2.0 * juce::MathConstants<double>::pi * cornerHz / rate;
    const double alpha = std::sin(w0) / (2.0 * cornerQ);
    const double c = std::cos(w0);
    const auto z1 = std::polar(1.0, -2.0 * juce::MathConstants<double>::pi * frequency / rate);
    const auto numerator = (1.0 - c) / 2.0 * (1.0 + 2.0 * z1 + z1 * z1);
    const auto denominator = (1.0 + alpha) - 2.0 * c * z1 + (1.0 - alpha) * z1 * z1;
    return std::abs(numerator / denominator);
}

// The complex amplitude of one tone in the last part of channel 0.
std::complex<double> toneAmplitude(const juce::AudioBuffer<float>& output, double frequency, double rate)
{
    const int length = (int) std::lround(measuredSeconds * rate);
    const int start = output.getNumSamples() - length;
    std::complex<double> sum;
    for (int n = 0; n < length; ++n)
        sum += (double) output.getSample(0, start + n) *
               std::polar(1.0, -2.0 * juce::MathConstants<double>::pi * frequency * n / rate);
    return sum * (2.0 / length);
}

juce::AudioBuffer<float> threeTones(double rate)
{
    juce::AudioBuffer<float> buffer(2, (int) std::lround(seconds * rate));
    for (int n = 0; n < buffer.getNumSamples(); ++n)
    {
        double sample = 0.0;
        for (double frequency : testTones)
            sample += 0.1 * std::sin(2.0 * juce::MathConstants<double>::pi * frequency * n / rate);
        buffer.setSample(0, n, (float) sample);
        buffer.setSample(1, n, (float) sample);
    }
    return buffer;
}

struct Case
{
    double rate;
    bool oversampling;
    bool filters; // whether the rate leaves an ultrasonic band
};

std::ostream& operator<<(std::ostream& stream, const Case& c)
{
    return stream << c.rate << " Hz" << (c.oversampling ? ", oversampled" : "");
}
} // namespace

class UltrasonicFilter : public HostFixture, public ::testing::WithParamInterface<Case>
{
protected:
    juce::AudioBuffer<float> render(bool filterUltrasonics)
    {
        plugin = loadSinewhorl();
        setNeutral(*plugin, GetParam().oversampling);
        setParameter("Filter Ultrasonics", filterUltrasonics ? 1.0 : 0.0);
        prepare(GetParam().rate, 512);
        return process(threeTones(GetParam().rate));
    }
};

// The same processed signal with the stage off and on: what the stage alone does to it.
TEST_P(UltrasonicFilter, RespondsAsTheLowPassAtTheHostRateOrPassesUnchanged)
{
    const auto [rate, oversampling, filters] = GetParam();
    const auto unfiltered = render(false);
    const auto filtered = render(true);

    if (!filters)
    {
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < filtered.getNumSamples(); ++n)
                ASSERT_EQ(filtered.getSample(c, n), unfiltered.getSample(c, n)) << "channel " << c << ", sample " << n;
        return;
    }

    for (double frequency : testTones)
    {
        const double measured =
            std::abs(toneAmplitude(filtered, frequency, rate)) / std::abs(toneAmplitude(unfiltered, frequency, rate));
        EXPECT_NEAR(decibels(measured), decibels(lowPassGain(frequency, rate)), 0.02) << frequency << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, UltrasonicFilter,
    ::testing::Values(Case { 44100.0, false, true }, Case { 44100.0, true, true }, Case { 48000.0, false, true },
                      Case { 48000.0, true, true }, Case { 96000.0, false, true }, Case { 44000.0, false, true },
                      Case { 43999.0, false, false }, Case { 43999.0, true, false }, Case { 32000.0, false, false },
                      Case { 22050.0, false, false }, Case { 22050.0, true, false }),
    [](const auto& testInfo)
    { return std::to_string((int) testInfo.param.rate) + (testInfo.param.oversampling ? "Oversampled" : ""); });
