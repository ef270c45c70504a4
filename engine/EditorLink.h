#pragma once

#include "LatencyReporter.h"
#include "PublishedMeters.h"

#include <atomic>

// Everything the editor reads from and asks of a running processor besides its parameters, and
// the audio thread's side of the same values. The editor runs on the message thread while the
// audio thread may be inside a block: every value here is a relaxed atomic, written and read as a
// whole, and no call takes a lock. Tests reach the processor's shared values through here too.
class EditorLink
{
public:
    explicit EditorLink(LatencyReporter& latencyReporter) noexcept : latency(latencyReporter) {}

    //==============================================================================
    // The editor's side.

    const PublishedMeters& meters() const noexcept { return published; }

    // True while the host delivers a stereo side chain (or a mono one) besides the main input.
    bool sideChainActive() const noexcept { return sideChain.load(std::memory_order_relaxed); }

    // The signal processing starts afresh at the next block, and the processed signal fades back
    // in from a tenth of its level: the audio thread lowers the fade when it serves the request.
    void requestReset() noexcept { resetRequested.store(true, std::memory_order_relaxed); }

    // Tells the host now the latency that goes with oversampling on or off.
    void reportLatency(bool oversamplingOn) { latency.tell(oversamplingOn); }

    //==============================================================================
    // The audio thread's side.

    PublishedMeters& meters() noexcept { return published; }
    void publishSideChainActive(bool active) noexcept { sideChain.store(active, std::memory_order_relaxed); }

    // True once for each request made since the last call.
    bool takeResetRequest() noexcept { return resetRequested.exchange(false); }
    bool resetIsRequested() const noexcept { return resetRequested.load(std::memory_order_relaxed); }

    // The latency, in whole samples, that the host is told for oversampling on or off.
    int latencyFor(bool oversamplingOn) const noexcept { return latency.latencyFor(oversamplingOn); }

private:
    LatencyReporter& latency;
    PublishedMeters published;
    std::atomic<bool> sideChain { false };
    std::atomic<bool> resetRequested { false };
};
