#pragma once

#include "Lanes.h"
#include "SmoothedBiquad.h"

// The channels' filters of one kind side by side (SmoothedBiquad, one per lane): coefficients,
// histories and the glide in lanes. Each lane glides only while its own filter would.
template <typename F> struct SmoothedBiquadLanes
{
    static constexpr int coefficientCount = 5;

    F current[coefficientCount];
    F target[coefficientCount];
    F smoothingRate;
    F x1, x2, y1, y2;
    typename F::Mask gliding;
    bool anyGliding = false;

    static SmoothedBiquadLanes load(SmoothedBiquad* const* filters) noexcept
    {
        SmoothedBiquadLanes lanes;
        const auto gather = [filters](auto field)
        {
            F value = F::broadcast(0.0f);
            for (std::size_t k = 0; k < F::size; ++k)
                value = withLane(value, k, field(*filters[k]));
            return value;
        };
        for (int c = 0; c < coefficientCount; ++c)
        {
            lanes.current[c] = gather([c](const SmoothedBiquad& f) { return f.current[c]; });
            lanes.target[c] = gather([c](const SmoothedBiquad& f) { return f.target[c]; });
        }
        lanes.smoothingRate = gather([](const SmoothedBiquad& f) { return f.smoothingRate; });
        lanes.x1 = gather([](const SmoothedBiquad& f) { return f.x1; });
        lanes.x2 = gather([](const SmoothedBiquad& f) { return f.x2; });
        lanes.y1 = gather([](const SmoothedBiquad& f) { return f.y1; });
        lanes.y2 = gather([](const SmoothedBiquad& f) { return f.y2; });
        // A lane's mask is set where its filter glides: 1 compared with 0 or 1.
        const F flags = gather([](const SmoothedBiquad& f) { return f.gliding ? 1.0f : 0.0f; });
        lanes.gliding = flags == F::broadcast(1.0f);
        lanes.anyGliding = anyOf(lanes.gliding);
        return lanes;
    }

    void store(SmoothedBiquad* const* filters) const noexcept
    {
        for (std::size_t k = 0; k < F::size; ++k)
        {
            auto& f = *filters[k];
            for (int c = 0; c < coefficientCount; ++c)
            {
                f.current[c] = laneOf(current[c], k);
                f.target[c] = laneOf(target[c], k);
            }
            f.x1 = laneOf(x1, k);
            f.x2 = laneOf(x2, k);
            f.y1 = laneOf(y1, k);
            f.y2 = laneOf(y2, k);
            f.gliding = laneOf(gliding, k);
        }
    }

    // SmoothedBiquad::processSample in each lane.
    SINEWHORL_INLINE F process(F x) noexcept
    {
        if (anyGliding)
            glide();

        const F y = current[1] * x1 + current[0] * x + current[2] * x2 - current[3] * y1 - current[4] * y2;
        return remember(x, y);
    }

    // True when every lane has settled on the identity design (coefficients 1, 0, 0, 0, 0): its
    // output is then its input, or 0 for a non-finite input (the history is always finite, as a
    // non-finite output clears it), up to the sign of a zero output.
    bool passesUnchanged() const noexcept
    {
        if (anyGliding)
            return false;
        const F one = F::broadcast(1.0f), zero = F::broadcast(0.0f);
        auto identity = current[0] == one;
        for (int c = 1; c < coefficientCount; ++c)
            identity = identity & (current[c] == zero);
        return allOf(identity);
    }

    // process() of an identity design (passesUnchanged()), without the arithmetic.
    SINEWHORL_INLINE F passThrough(F x) noexcept { return remember(x, x); }

private:
    // Shifts input x and output y into the histories and hands y on; a lane whose output is not
    // finite clears its history and gives 0.
    SINEWHORL_INLINE F remember(F x, F y) noexcept
    {
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;

        const auto finite = isFinite(y);
        if (allOf(finite))
            return y;
        const F zero = F::broadcast(0.0f);
        x1 = select(finite, x1, zero);
        x2 = select(finite, x2, zero);
        y1 = select(finite, y1, zero);
        y2 = select(finite, y2, zero);
        return select(finite, y, zero);
    }

    void glide() noexcept
    {
        auto moved = current[0] != current[0]; // nothing yet (coefficients are never NaN)
        for (int c = 0; c < coefficientCount; ++c)
        {
            const F next = current[c] + (target[c] - current[c]) * smoothingRate;
            moved = moved | (next != current[c]);
            current[c] = select(gliding, next, current[c]);
        }
        gliding = gliding & moved;
        anyGliding = anyOf(gliding);
    }
};
