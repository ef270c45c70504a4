#pragma once

#include "HitRegions.h"

#include <vector>

// Where the outline of a highlighted region lies, for checking that the art under it lets it
// stand out: the outline's middle line sampled along its length, each sample with the direction
// across the stroke. The same geometry as painting's outlines (HighlightGeometry).

struct StrokeCrossing
{
    float x;
    float y;
    float acrossX; // unit vector across the stroke
    float acrossY;
};

struct HighlightStroke
{
    std::vector<StrokeCrossing> crossings;
    float thickness = 0.0f;
};

// A stroke must differ from the art it covers by this contrast ratio (WCAG's figure for marks
// that are not text), over at least this width in one run across it; a thinner stroke over its
// whole width.
constexpr double minimumOutlineContrast = 3.0;
constexpr float visibleOutlineWidth = 2.0f;

// How finely a stroke is sampled across its width, in window units.
constexpr float strokeSampleStep = 0.25f;

// The outline painting draws for a region of style ring or tile (the tile outline of the given
// thickness), sampled every `spacing` units along it; no crossings for a style without an
// outline. `straightOnly` leaves out the tile's rounded corners, whose every pixel is smoothed.
HighlightStroke highlightStroke(const HitRegion& region, int tileThickness, float spacing, bool straightOnly);

// The offsets from the middle line, across the stroke, at which it is sampled: the middles of
// equal steps from one edge to the other.
std::vector<float> offsetsAcross(float thickness);

// Whether a stroke stands out at one crossing, from the contrasts at offsetsAcross(thickness).
bool standsOutAcross(const std::vector<double>& contrasts, float thickness);
