/*
 * Generates the test signals the host names, one function per kind that computes a sample from its
 * index. `makeSignal` fills channel 0 with the chosen function and copies it to every other
 * channel. Noise comes from a generator seeded with the spec's seed, so a spec always yields the
 * same buffer. `signalNames` is the table that maps command-line names to kinds, `findSignalKind`
 * looks a name up in it, and `defaultSignal` builds the spec a name stands for.
 */
#include "TestSignals.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

using SampleFunction = double (*)(const SignalSpec&, juce::int64 index, juce::Random& random);

// Each generator has the same signature, so `functionFor` can return any of them; unused arguments
// are ignored.
double silenceAt(const SignalSpec&, juce::int64, juce::Random&)
{
    return 0.0;
}
double impulseAt(const SignalSpec& spec, juce::int64 index, juce::Random&)
{
    return index == 0 ? spec.amplitude : 0.0;
}
double dcAt(const SignalSpec& spec, juce::int64, juce::Random&)
{
    return spec.amplitude;
}

double sineAt(const SignalSpec& spec, juce::int64 index, juce::Random&)
{
    // At 1000 Hz and 48000 Hz, one cycle spans 48 samples.
    return spec.amplitude * std::sin(twoPi * spec.frequency * static_cast<double>(index) / spec.sampleRate);
}

// Exponential sweep: the phase is the integral of a frequency rising from `frequency` to
// `endFrequency` over the signal's length.
double sweepAt(const SignalSpec& spec, juce::int64 index, juce::Random&)
{
    const double time = static_cast<double>(index) / spec.sampleRate;
    // The sweep rises as frequency × e^(rate × time), where rate = ln(ratio) / seconds. For 20 Hz
    // to 20 kHz over 1 s, ratio is 1000 and rate ≈ 6.908, so the frequency reaches 20 kHz at the
    // end.
    const double ratio = spec.endFrequency / spec.frequency;
    // A zero length or a ratio of 1 would make `rate` zero or divide by zero, so both cases fall
    // back to a plain sine at the start frequency.
    if (spec.seconds <= 0.0 || ratio == 1.0)
        return spec.amplitude * std::sin(twoPi * spec.frequency * time);
    const double rate = std::log(ratio) / spec.seconds;
    return spec.amplitude * std::sin(twoPi * spec.frequency * (std::exp(rate * time) - 1.0) / rate);
}

double squareAt(const SignalSpec& spec, juce::int64 index, juce::Random&)
{
    const double cycles = spec.frequency * static_cast<double>(index) / spec.sampleRate;
    // The first half of each cycle is positive; at 1000 Hz and 48000 Hz, samples 0 to 23 are
    // +amplitude and 24 to 47 are -amplitude.
    return cycles - std::floor(cycles) < 0.5 ? spec.amplitude : -spec.amplitude;
}

double noiseAt(const SignalSpec& spec, juce::int64, juce::Random& random)
{
    // The formula maps [0, 1) to [-amplitude, amplitude).
    return spec.amplitude * (2.0 * random.nextDouble() - 1.0);
}

SampleFunction functionFor(SignalKind kind)
{
    switch (kind)
    {
        case SignalKind::silence: return silenceAt;
        case SignalKind::impulse: return impulseAt;
        case SignalKind::dc: return dcAt;
        case SignalKind::sine: return sineAt;
        case SignalKind::sweep: return sweepAt;
        case SignalKind::square: return squareAt;
        case SignalKind::whiteNoise: return noiseAt;
    }
    // Reached only for a value outside the listed enumerators, which then gives silence.
    return silenceAt;
}
} // namespace

const std::vector<SignalName>& signalNames()
{
    static const std::vector<SignalName> names {
        { SignalKind::silence, "silence", "all samples zero" },
        { SignalKind::impulse, "impulse", "one sample of 0.5 at the start" },
        { SignalKind::dc, "dc", "constant 0.5" },
        { SignalKind::sine, "sine", "1 kHz sine, peak 0.5" },
        { SignalKind::sweep, "sweep", "exponential sine sweep 20 Hz to 20 kHz, peak 0.5" },
        { SignalKind::square, "square", "1 kHz square wave, peak 0.5" },
        { SignalKind::whiteNoise, "noise", "uniform white noise, peak 0.5, fixed seed" },
    };
    return names;
}

// The match ignores case, and "white-noise" and "whitenoise" are accepted as aliases for "noise".
std::optional<SignalKind> findSignalKind(const juce::String& name)
{
    for (const auto& entry : signalNames())
        if (name.equalsIgnoreCase(entry.name))
            return entry.kind;
    if (name.equalsIgnoreCase("white-noise") || name.equalsIgnoreCase("whitenoise"))
        return SignalKind::whiteNoise;
    return std::nullopt;
}

SignalSpec defaultSignal(SignalKind kind, double sampleRate, double seconds, int channels)
{
    SignalSpec spec;
    spec.kind = kind;
    spec.sampleRate = sampleRate;
    spec.seconds = seconds;
    spec.channels = channels;
    // The sweep is the only kind whose defaults change: it starts at 20 Hz instead of 1000 Hz.
    if (kind == SignalKind::sweep)
        spec.frequency = 20.0;
    return spec;
}

juce::AudioBuffer<float> makeSignal(const SignalSpec& spec)
{
    // The length is rounded to whole samples: 1.0 s at 48000 Hz gives 48000 samples. A negative
    // length gives an empty buffer.
    const auto length = static_cast<int>(std::llround(std::max(0.0, spec.seconds) * spec.sampleRate));
    // The buffer always has at least one channel, even when the spec asks for none.
    juce::AudioBuffer<float> buffer(std::max(1, spec.channels), length);
    const auto function = functionFor(spec.kind);
    juce::Random random(spec.seed);

    // Only channel 0 is computed, so noise draws from the generator once per sample rather than
    // once per channel.
    for (int index = 0; index < length; ++index)
        buffer.setSample(0, index, static_cast<float>(function(spec, index, random)));
    // Copying keeps every channel identical, noise included.
    for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
        buffer.copyFrom(channel, 0, buffer, 0, 0, length);
    return buffer;
}
