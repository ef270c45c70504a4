#pragma once

#include <juce_core/juce_core.h>

#include <fstream>
#include <string>

// Whole files as bytes and the presets' test data, for tests that also run on Windows.

inline juce::MemoryBlock readBytes(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// Written directly rather than through juce::File, which deletes a file it is asked to fill with
// nothing.
inline bool writeBytes(const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    std::ofstream stream(file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
    stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(stream.flush());
}

inline bool writeText(const juce::File& file, const std::string& text)
{
    return writeBytes(file, text.data(), text.size());
}

inline std::string asString(const juce::MemoryBlock& bytes)
{
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

inline juce::File testDataFile(const char* name)
{
    return juce::File(SINEWHORL_PRESETS_TEST_DATA).getChildFile(name);
}
