#pragma once

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>

// The framework set up once for the whole fuzzing process, as a host sets it up for a plug-in, and
// never shut down: whatever the targets keep must not outlive it at exit.
inline void initialiseFrameworkOnce()
{
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused(framework);
}

inline juce::MemoryBlock bytesOf(const uint8_t* data, size_t size)
{
    return { data, size };
}
