#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

enum class SignalKind
{
    silence,
    impulse,
    dc,
    sine,
    sweep,
    square,
    whiteNoise
};

// A generated test signal. The same settings always give the same samples, noise included.
// Every channel carries the same signal.
struct SignalSpec
{
    SignalKind kind = SignalKind::sine;
    double sampleRate = 48000.0;
    double seconds = 1.0;
    int channels = 2;
    double amplitude = 0.5;        // peak level as a linear factor
    double frequency = 1000.0;     // sine and square; the sweep's start
    double endFrequency = 20000.0; // the sweep's end (exponential sweep)
    juce::int64 seed = 1;          // white noise
};

struct SignalName
{
    SignalKind kind;
    const char* name;
    const char* description;
};

// The names the command-line host accepts, with what each gives by default.
const std::vector<SignalName>& signalNames();
std::optional<SignalKind> findSignalKind(const juce::String& name);

// The settings the named signals stand for: a sweep starts at 20 Hz, the rest use the defaults.
SignalSpec defaultSignal(SignalKind kind, double sampleRate, double seconds, int channels);

juce::AudioBuffer<float> makeSignal(const SignalSpec& spec);
