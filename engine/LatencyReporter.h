#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

class Processor;

// Tells the host a new latency from the message thread after the audio thread has switched
// oversampling: the notification goes through the framework's message queue, which the audio
// thread must not touch. The audio thread only stores a request; a timer serves it.
class LatencyReporter : private juce::Timer
{
public:
    explicit LatencyReporter(Processor& processor) noexcept : owner(processor) {}
    ~LatencyReporter() override { stopTimer(); }

    void start() { startTimer(50); }
    void request(bool oversamplingOn) noexcept { pending.store(oversamplingOn ? 1 : 0, std::memory_order_relaxed); }
    // Preparation tells the host the latency itself; a request left from before it is stale.
    void cancel() noexcept { pending.store(-1, std::memory_order_relaxed); }

private:
    void timerCallback() override;

    Processor& owner;
    std::atomic<int> pending { -1 };
};
