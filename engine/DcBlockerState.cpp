/*
 * The DC stage's rest test, run on a copy so the stage is untouched, and its tuning for a host
 * rate.
 */
#include "DcBlockerState.h"

#include "PositiveZeros.h"

#include <cmath>
#include <cstring>

bool DcBlockerState::atRest() const noexcept
{
    auto next = *this;
    return isPositiveZero(next.process(0.0)) && std::memcmp(&next, this, sizeof next) == 0;
}

void DcBlockerState::setUp(int hostSampleRate) noexcept
{
    frequencyCoeff = 2.0 * std::sin(31.41592653589793 / (double) hostSampleRate);
    damping = 0.71;
    low = 0.0;
    band = 0.0;
}
