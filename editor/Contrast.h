#pragma once

#include <cstdint>

// How far apart two colours read: WCAG's relative luminance and contrast ratio, on opaque ARGB
// colours. The art generator refuses pictures by them and the tests measure the window with them;
// painting itself does not need them.

// 0 (black) to 1 (white).
double relativeLuminance(std::uint32_t argb) noexcept;

// 1 (the same luminance) to 21 (black and white).
double wcagContrast(std::uint32_t argbA, std::uint32_t argbB) noexcept;

// The same for two luminances.
double luminanceContrast(double a, double b) noexcept;
