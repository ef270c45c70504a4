#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The latency the host is told, for oversampling on (the oversamplers' latency, truncated to
// whole samples) or off (0). The host hears of it from the message thread only: the editor's
// oversampling commands tell it at once; a switch the audio thread follows by itself (automation,
// a restored state) is handed to a timer, which tells the host unless it already knows.
class LatencyReporter : private juce::Timer
{
public:
    explicit LatencyReporter(juce::AudioProcessor& processor) noexcept : owner(processor) {}
    ~LatencyReporter() override { stopTimer(); }

    // Preparation: the oversamplers' latency in host-rate samples (possibly fractional). The host
    // is told the latency for `oversamplingOn` at once, and a request left from before is stale.
    void prepare(float oversamplersLatency, bool oversamplingOn);

    // Message thread: tells the host the latency for oversampling on or off, when it differs from
    // what the host has.
    void tell(bool oversamplingOn);

    // Audio thread: the processing has switched; the message thread tells the host soon.
    void request(bool oversamplingOn) noexcept { pending.store(oversamplingOn ? 1 : 0, std::memory_order_relaxed); }

    // The latency in whole samples that goes with oversampling on or off.
    int latencyFor(bool oversamplingOn) const noexcept;

private:
    void timerCallback() override;

    static constexpr int nothingPending = -1;
    static constexpr int timerIntervalMs = 50;

    juce::AudioProcessor& owner;
    std::atomic<float> oversampledLatency { 0.0f };
    std::atomic<int> pending { nothingPending };
    // The oversampling state whose latency the host was told last, or nothingPending.
    std::atomic<int> told { nothingPending };
};
