#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <string>
#include <vector>

// Reference renders kept in the repository: the plug-in's exact output for fixed settings and
// signals, so that work on speed can prove it changed nothing (or, where it may, changed
// nothing beyond float rounding). Stored as gzip-compressed little-endian float32, one channel
// after the other.
namespace golden
{
enum class Match
{
    exact,              // every sample the same bits
    withinFloatRounding // every sample within floatRoundingBound × the reference's peak
};

// 2^-21 of the loudest reference sample: 8 float steps at the peak, -126 dB. Far below anything
// audible or measurable, far above what computing in another order or with a polynomial in
// place of a library function moves a float output.
constexpr double floatRoundingBound = 1.0 / 2097152.0;

// The reference file of a render, in the source tree.
juce::File referenceFile(const juce::String& name);

// True when the references are being written from the current build instead of checked
// (SINEWHORL_GOLDEN_REGENERATE=1, see tools/regenerate_golden_renders.sh).
bool regenerating();

std::optional<juce::AudioBuffer<float>> readReference(const juce::File& file, int numChannels);
bool writeReference(const juce::File& file, const juce::AudioBuffer<float>& audio);

// Empty when `output` matches `reference` under `match`; otherwise what differs and where.
std::string compare(const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& reference, Match match);

// What the renders share: the largest of a case's block sizes (what the host prepares for),
// and a copy of the input from `start` for `length` samples (the host keeps its own buffers).
int largestBlock(const std::vector<int>& blocks);
juce::AudioBuffer<float> slice(const juce::AudioBuffer<float>& signal, int start, int length);
} // namespace golden
