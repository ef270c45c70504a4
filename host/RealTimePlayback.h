#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

// A signal played through a prepared plug-in in real time on a thread of its own, as a DAW's audio
// thread plays a session while the plug-in's window is open: one block every blockSize / rate
// seconds, the signal's main channels into the main input, silence into any further inputs, the
// signal repeated from its start when it ends, the output dropped. Stops when destroyed.
class RealTimePlayback
{
public:
    RealTimePlayback(juce::AudioProcessor& plugin, juce::AudioBuffer<float> signal, double sampleRate, int blockSize);
    ~RealTimePlayback();

    // Blocks processed so far.
    juce::int64 blocksPlayed() const noexcept { return blocks.load(std::memory_order_relaxed); }

private:
    void run();
    void fillBlock();

    juce::AudioProcessor& plugin;
    const juce::AudioBuffer<float> signal;
    const double sampleRate;
    const int blockSize;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    int position = 0;
    std::atomic<juce::int64> blocks { 0 };
    std::atomic<bool> stopping { false };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE(RealTimePlayback)
};
