#include "EnvelopeSmoother.h"

#include <cmath>
#include <cstring>

void EnvelopeSmoother::updateCoefficient() noexcept
{
    // A time of zero means no averaging (coefficient 1) whatever its sign: -0 would turn the
    // exponent into +infinity and the coefficient into -infinity.
    const float time = timeMs == 0.0f ? 0.0f : timeMs;
    coefficient = 1.0f - std::exp(-1.0f / ((time / 1000.0f) * sampleRate));
    coefficientRate = sampleRate;
    coefficientTimeMs = timeMs;
}

bool EnvelopeSmoother::sameState(const EnvelopeSmoother& other) const noexcept
{
    static_assert(sizeof(EnvelopeSmoother) == 6 * sizeof(float), "a field the comparison misses");
    return std::memcmp(this, &other, sizeof other) == 0;
}

std::vector<EnvelopeSmoother> makeDefaultSmoothers()
{
    return std::vector<EnvelopeSmoother>(2);
}
