#include "LatencyReporter.h"

void LatencyReporter::prepare(float oversamplersLatency, bool oversamplingOn)
{
    oversampledLatency.store(oversamplersLatency, std::memory_order_relaxed);
    pending.store(nothingPending, std::memory_order_relaxed);
    tell(oversamplingOn);
    startTimer(timerIntervalMs);
}

void LatencyReporter::tell(bool oversamplingOn)
{
    told.store(oversamplingOn ? 1 : 0, std::memory_order_relaxed);
    const int latency = latencyFor(oversamplingOn);
    if (latency != owner.getLatencySamples())
        owner.setLatencySamples(latency);
}

int LatencyReporter::latencyFor(bool oversamplingOn) const noexcept
{
    return oversamplingOn ? (int) oversampledLatency.load(std::memory_order_relaxed) : 0;
}

void LatencyReporter::timerCallback()
{
    // A switch the editor has already told the host about (its click comes before the audio
    // thread sees the new value) is not told a second time.
    const int requested = pending.exchange(nothingPending, std::memory_order_relaxed);
    if (requested != nothingPending && requested != told.load(std::memory_order_relaxed))
        tell(requested == 1);
}
