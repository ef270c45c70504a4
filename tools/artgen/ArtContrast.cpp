/*
 * Passes both colours as ARGB values to the shared WCAG contrast function.
 */
#include "ArtContrast.h"

#include "Contrast.h"

double contrastRatio(juce::Colour a, juce::Colour b)
{
    return wcagContrast(a.getARGB(), b.getARGB());
}
