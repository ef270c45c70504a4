/*
 * Reads a WAV file into a float buffer together with its sample rate, and writes a float buffer to
 * a new WAV file at 32 bits per sample. Each function reports failure through `error`: `readWav`
 * returns an empty optional, and `writeWav` returns false.
 */
#include "WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

std::optional<AudioFileData> readWav(const juce::File& file, juce::String& error)
{
    juce::WavAudioFormat format;
    auto stream = file.createInputStream();
    if (stream == nullptr)
    {
        error = "cannot open " + file.getFullPathName();
        return std::nullopt;
    }

    // The reader takes ownership of the stream, and the stream is deleted even when opening fails.
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream.release(), true));
    if (reader == nullptr)
    {
        error = file.getFullPathName() + " is not a WAV file";
        return std::nullopt;
    }
    // The buffer counts samples in an `int`, so a file longer than the largest `int` is refused.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = file.getFullPathName() + " is too long";
        return std::nullopt;
    }

    AudioFileData data;
    data.sampleRate = reader->sampleRate;
    const auto length = static_cast<int>(reader->lengthInSamples);
    data.samples.setSize(static_cast<int>(reader->numChannels), length);
    if (!reader->read(&data.samples, 0, length, 0, true, true))
    {
        error = "cannot read the samples of " + file.getFullPathName();
        return std::nullopt;
    }
    return data;
}

bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, juce::String& error)
{
    // Deleting first makes the file new, since a stream opened on an existing file would write
    // after its old contents.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned int>(samples.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot write a WAV file with " + juce::String(samples.getNumChannels()) + " channels at " +
                juce::String(sampleRate) + " Hz";
        return false;
    }
    // Releasing only after the writer exists means the stream is still freed on the failure path
    // above.
    stream.release(); // the writer owns the stream now

    // Every channel and sample is written from the start of the buffer; the writer is destroyed on
    // return, which finishes the file.
    if (!writer->writeFromAudioSampleBuffer(samples, 0, samples.getNumSamples()))
    {
        error = "cannot write the samples of " + file.getFullPathName();
        return false;
    }
    return true;
}
