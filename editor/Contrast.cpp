/*
 * Computes WCAG relative luminance and contrast ratio from the low 24 bits of an ARGB colour; the
 * alpha byte is never read.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace
{
// Flare added to both luminances, as WCAG does.
constexpr double flare = 0.05;

double linearChannel(std::uint32_t value) noexcept
{
    // Scales the channel's low byte to 0..1 and linearises it with the sRGB curve.
    const double c = (double) (value & 0xffu) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double relativeLuminance(std::uint32_t argb) noexcept
{
    return 0.2126 * linearChannel(argb >> 16) + 0.7152 * linearChannel(argb >> 8) + 0.0722 * linearChannel(argb);
}

double luminanceContrast(double a, double b) noexcept
{
    // The larger luminance is always on top, so argument order does not matter and the ratio is at
    // least 1.
    return (std::max(a, b) + flare) / (std::min(a, b) + flare);
}

double wcagContrast(std::uint32_t argbA, std::uint32_t argbB) noexcept
{
    return luminanceContrast(relativeLuminance(argbA), relativeLuminance(argbB));
}
