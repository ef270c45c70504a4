#pragma once

#include <juce_graphics/juce_graphics.h>

// How far apart two colours read, as WCAG measures it, and the least each kind of mark needs.

// WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(juce::Colour a, juce::Colour b);

constexpr double maximumContrast = 21.0;
constexpr double minimumTextContrast = 4.5; // text, of any size
constexpr double minimumMarkContrast = 3.0; // marks that are not text: outlines, ticks

// The smallest height of a capital letter (or of a script's own letters, where it has no
// capitals) that the window shows, in window units.
constexpr float smallestLetterHeight = 7.0f;
