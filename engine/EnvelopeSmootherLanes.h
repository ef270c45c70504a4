#pragma once

#include "EnvelopeSmoother.h"
#include "Lanes.h"

#include <limits>

// The RMS detectors of the channels side by side (EnvelopeSmoother, one per lane): the running
// states in lanes, the coefficients kept with them, each computed by the channel's own record.
template <typename F> struct EnvelopeSmootherLanes
{
    EnvelopeSmoother* smoothers[F::size] {};
    F coefficient;
    F state;
    // The time the coefficients were last set for in this run of samples (NaN: not yet).
    float timeMs = std::numeric_limits<float>::quiet_NaN();

    static EnvelopeSmootherLanes load(EnvelopeSmoother* const* records) noexcept
    {
        EnvelopeSmootherLanes lanes;
        lanes.coefficient = F::broadcast(0.0f);
        lanes.state = F::broadcast(0.0f);
        for (std::size_t k = 0; k < F::size; ++k)
        {
            lanes.smoothers[k] = records[k];
            lanes.coefficient = withLane(lanes.coefficient, k, records[k]->coefficient);
            lanes.state = withLane(lanes.state, k, records[k]->state);
        }
        return lanes;
    }

    void store() const noexcept
    {
        for (std::size_t k = 0; k < F::size; ++k)
            smoothers[k]->state = laneOf(state, k);
    }

    // EnvelopeSmoother::setTime on every channel; skipped while the time stays what it was.
    void setTime(float newTimeMs) noexcept
    {
        if (newTimeMs == timeMs)
            return;
        for (std::size_t k = 0; k < F::size; ++k)
        {
            smoothers[k]->setTime(newTimeMs);
            coefficient = withLane(coefficient, k, smoothers[k]->coefficient);
        }
        timeMs = newTimeMs;
    }

    // EnvelopeSmoother::process in each lane.
    SINEWHORL_INLINE F process(F x) noexcept
    {
        namespace k = lane_constants;
        state = x * x * coefficient + (F::constant(k::floatOne) - coefficient) * state;
        const auto keep = (state >= F::constant(k::rmsFloor)) & (state != F::constant(k::floatInfinity));
        if (!allOf(keep))
            state = select(keep, state, F::broadcast(0.0f));
        return state;
    }
};
