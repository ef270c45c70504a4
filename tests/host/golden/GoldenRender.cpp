/*
 * Stores reference renders as gzip-compressed 32-bit floats, channel after channel, and compares
 * fresh renders against them. A comparison is either bit-exact or allows a difference scaled by
 * the reference's peak. It returns an empty string on a match and a one-line report otherwise.
 * References are only rewritten when the regeneration variable asks for it.
 */
#include "GoldenRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace golden
{
namespace
{
constexpr int compressionLevel = 9;

// Copying the bits lets an exact match tell +0 from -0 and compare NaNs by their bit patterns.
std::uint32_t bitsOf(float x)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The largest absolute sample over all channels; it is 0 for an empty or silent buffer.
double peakOf(const juce::AudioBuffer<float>& audio)
{
    double peak = 0.0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int n = 0; n < audio.getNumSamples(); ++n)
            peak = std::max(peak, std::abs((double) audio.getSample(channel, n)));
    return peak;
}
} // namespace

juce::File referenceFile(const juce::String& name)
{
    // A name such as "x" maps to "x.f32.gz" in the golden directory.
    return juce::File(SINEWHORL_GOLDEN_DIR).getChildFile(name + ".f32.gz");
}

bool regenerating()
{
    // Only the exact value "1" turns regeneration on; any other value, or none, leaves it off.
    const char* flag = std::getenv("SINEWHORL_GOLDEN_REGENERATE");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}

std::optional<juce::AudioBuffer<float>> readReference(const juce::File& file, int numChannels)
{
    auto stream = file.createInputStream();
    if (stream == nullptr)
        return std::nullopt;
    juce::GZIPDecompressorInputStream decompressed(stream.get(), false, juce::GZIPDecompressorInputStream::gzipFormat);
    juce::MemoryBlock data;
    decompressed.readIntoMemoryBlock(data);

    // The data must split evenly into whole float samples per channel. With 2 channels, 4000 bytes
    // give 500 samples, while 4004 bytes fail since 500 × 4 × 2 = 4000. An empty file yields a
    // zero-length buffer, not a failure.
    const auto samples = data.getSize() / sizeof(float) / (size_t) numChannels;
    if (samples * sizeof(float) * (size_t) numChannels != data.getSize())
        return std::nullopt;
    juce::AudioBuffer<float> audio(numChannels, (int) samples);
    // Samples are read back in the same channel-major order writeReference uses.
    juce::MemoryInputStream input(data, false);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int n = 0; n < (int) samples; ++n)
            audio.setSample(channel, n, input.readFloat());
    return audio;
}

bool writeReference(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    juce::MemoryOutputStream data;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int n = 0; n < audio.getNumSamples(); ++n)
            data.writeFloat(audio.getSample(channel, n));

    file.getParentDirectory().createDirectory();
    // Writing goes to a temporary file beside the target, so a failed write leaves any existing
    // reference as it was.
    juce::TemporaryFile temporary(file);
    {
        auto stream = temporary.getFile().createOutputStream();
        if (stream == nullptr)
            return false;
        juce::GZIPCompressorOutputStream compressed(*stream, compressionLevel,
                                                    juce::GZIPCompressorOutputStream::windowBitsGZIP);
        if (!compressed.write(data.getData(), data.getDataSize()))
            return false;
        compressed.flush();
        stream->flush();
        if (stream->getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

std::string compare(const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& reference, Match match)
{
    std::ostringstream report;
    report.precision(9);
    if (output.getNumChannels() != reference.getNumChannels() || output.getNumSamples() != reference.getNumSamples())
    {
        report << "shape " << output.getNumChannels() << "x" << output.getNumSamples() << ", reference "
               << reference.getNumChannels() << "x" << reference.getNumSamples();
        return report.str();
    }

    // The tolerance grows with the reference's loudness: a louder reference allows a
    // proportionally larger difference.
    const double allowed = match == Match::exact ? 0.0 : floatRoundingBound * peakOf(reference);
    int differing = 0;
    double largest = 0.0;
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (int n = 0; n < output.getNumSamples(); ++n)
        {
            const float ours = output.getSample(channel, n);
            const float theirs = reference.getSample(channel, n);
            // In tolerant mode a NaN output matches only a NaN reference. A NaN reference against
            // a number fails, since a comparison with NaN is false.
            const bool same =
                match == Match::exact
                    ? bitsOf(ours) == bitsOf(theirs)
                    : (std::isnan(ours) ? std::isnan(theirs) : std::abs((double) ours - (double) theirs) <= allowed);
            if (same)
                continue;
            // Only the first difference is described; later ones just add to the count and the
            // largest difference.
            if (differing++ == 0)
                report << "first difference at channel " << channel << ", sample " << n << ": " << ours
                       << ", reference " << theirs << "; ";
            // A NaN difference never raises the largest value, because std::max keeps the left
            // operand when compared with NaN.
            largest = std::max(largest, std::abs((double) ours - (double) theirs));
        }
    if (differing == 0)
        return {};
    report << differing << " samples differ, by up to " << largest << " (allowed " << allowed << ", peak "
           << peakOf(reference) << ")";
    return report.str();
}
// Expects a non-empty list of block sizes.
int largestBlock(const std::vector<int>& blocks)
{
    return *std::max_element(blocks.begin(), blocks.end());
}

// The range from start for length samples must lie within the signal.
juce::AudioBuffer<float> slice(const juce::AudioBuffer<float>& signal, int start, int length)
{
    juce::AudioBuffer<float> part(signal.getNumChannels(), length);
    for (int channel = 0; channel < signal.getNumChannels(); ++channel)
        part.copyFrom(channel, 0, signal, channel, start, length);
    return part;
}
} // namespace golden
