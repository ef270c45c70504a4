#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// True when the value is +0, every bit clear.
inline bool isPositiveZero(float x) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits == 0;
}

inline bool isPositiveZero(double x) noexcept
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits == 0;
}

// True when each of the `count` samples is +0, every bit clear: what the silence checks of the
// processor and the oversampler judge by, so a -0 is not silence to them.
inline bool allPositiveZeros(const float* samples, std::size_t count) noexcept
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint32_t sample = 0;
        std::memcpy(&sample, samples + i, sizeof sample);
        bits |= sample;
    }
    return bits == 0;
}
