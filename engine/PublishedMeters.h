#pragma once

#include "MeterSlots.h"

#include <array>
#include <atomic>

// The meter values the audio thread publishes after every block and the editor reads while the
// next one runs (slots in MeterSlots.h). Each value is one relaxed atomic: a reader may see two
// blocks' values side by side, never a torn float.
class PublishedMeters
{
public:
    // The block's value of a slot.
    float value(int slot) const noexcept { return values[(size_t) slot].load(std::memory_order_relaxed); }
    // The held, decaying peak of a slot; the detector-level slots hold none and read 0.
    float peak(int slot) const noexcept { return peaks[(size_t) slot].load(std::memory_order_relaxed); }

    void publishValue(int slot, float v) noexcept { values[(size_t) slot].store(v, std::memory_order_relaxed); }
    void publishPeak(int slot, float p) noexcept { peaks[(size_t) slot].store(p, std::memory_order_relaxed); }

private:
    std::array<std::atomic<float>, MeterSlot::count> values {};
    std::array<std::atomic<float>, MeterSlot::count> peaks {};
};
