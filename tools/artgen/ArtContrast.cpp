#include "ArtContrast.h"

#include <cmath>

namespace
{
double linearChannel(juce::uint8 value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(juce::Colour c)
{
    return 0.2126 * linearChannel(c.getRed()) + 0.7152 * linearChannel(c.getGreen()) +
           0.0722 * linearChannel(c.getBlue());
}
} // namespace

double contrastRatio(juce::Colour a, juce::Colour b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
