/*
 * Runs DcBlockerState::process on every channel at once, one channel per lane. Call load to gather
 * the records' fields into lanes, then process once per sample, then store to write the result
 * back. Each lane follows the scalar code's steps in the same order.
 */
#pragma once

#include "DcBlockerState.h"
#include "Lanes.h"

// The channels' DC stages side by side (DcBlockerState, one per lane).
template <typename D> struct DcBlockerLanes
{
    D low, band, frequencyCoeff, damping;

    static DcBlockerLanes load(const DcBlockerState* const* records) noexcept
    {
        // Every lane starts at zero, and the loop then fills each one from its own record.
        DcBlockerLanes lanes { D::broadcast(0.0), D::broadcast(0.0), D::broadcast(0.0), D::broadcast(0.0) };
        for (std::size_t k = 0; k < D::size; ++k)
        {
            lanes.low = withLane(lanes.low, k, records[k]->low);
            lanes.band = withLane(lanes.band, k, records[k]->band);
            lanes.frequencyCoeff = withLane(lanes.frequencyCoeff, k, records[k]->frequencyCoeff);
            lanes.damping = withLane(lanes.damping, k, records[k]->damping);
        }
        return lanes;
    }

    // Only the integrators go back, since process never changes the tuning.
    void store(DcBlockerState* const* records) const noexcept
    {
        for (std::size_t k = 0; k < D::size; ++k)
        {
            records[k]->low = laneOf(low, k);
            records[k]->band = laneOf(band, k);
        }
    }

    // DcBlockerState::process in each lane.
    SINEWHORL_INLINE D process(D x) noexcept
    {
        const D flushBelow = D::broadcast(DcBlockerState::flushBelow);
        const D zero = D::broadcast(0.0);
        low = low + frequencyCoeff * band;
        D high = x - low - damping * band;
        band = band + frequencyCoeff * high;

        // Flushing is rare while sound runs: a branch keeps the selects off the integrators' path.
        const auto flushLow = abs(low) < flushBelow;
        const auto flushBand = abs(band) < flushBelow;
        if (anyOf(flushLow | flushBand))
        {
            low = select(flushLow, zero, low);
            band = select(flushBand, zero, band);
        }

        // A lane whose output is not finite clears only its own integrators and output, as the
        // scalar code does per channel; the other lanes keep their values.
        const auto finite = isFinite(high);
        if (!allOf(finite))
        {
            low = select(finite, low, zero);
            band = select(finite, band, zero);
            high = select(finite, high, zero);
        }
        return high;
    }
};
