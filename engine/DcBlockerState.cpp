#include "DcBlockerState.h"

#include <cmath>

void DcBlockerState::setUp(int hostSampleRate) noexcept
{
    frequencyCoeff = 2.0 * std::sin(31.41592653589793 / (double) hostSampleRate);
    damping = 0.71;
    low = 0.0;
    band = 0.0;
}
