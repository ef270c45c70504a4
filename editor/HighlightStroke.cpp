/*
 * Samples the outlines that drawHighlight paints, so that a caller can check the art under each
 * one lets it stand out. highlightStroke picks the shape from the region's style: a ring gives a
 * circle, and a tile gives four straight edges plus, unless left out, four quarter-circle corners.
 * Each sample holds a point on the middle line and the outward unit direction across the stroke. A
 * caller measures contrast at the offsets from offsetsAcross and passes them to standsOutAcross,
 * which looks for one unbroken run of contrasting samples that is wide enough.
 */
#include "HighlightStroke.h"

#include "Highlights.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace H = HighlightGeometry;

constexpr float pi = 3.14159265f;

void addCircle(HighlightStroke& stroke, float cx, float cy, float radius, float spacing)
{
    // There are at least 8 samples, about one per spacing around the circle: a radius of 20 with a
    // spacing of 2 gives ceil(62.8), that is 63. The direction across is the outward radius.
    const int count = std::max(8, (int) std::ceil(2.0f * pi * radius / spacing));
    for (int i = 0; i < count; ++i)
    {
        const float angle = 2.0f * pi * (float) i / (float) count;
        const float ux = std::cos(angle), uy = std::sin(angle);
        stroke.crossings.push_back({ cx + radius * ux, cy + radius * uy, ux, uy });
    }
}

void addLine(HighlightStroke& stroke, float x0, float y0, float x1, float y1, float acrossX, float acrossY,
             float spacing)
{
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Both ends are included: a length of 10 with a spacing of 3 gives 3 steps and 4 samples, at t
    // of 0, 1/3, 2/3 and 1.
    const int count = std::max(1, (int) std::floor(length / spacing));
    for (int i = 0; i <= count; ++i)
    {
        const float t = (float) i / (float) count;
        stroke.crossings.push_back({ x0 + t * (x1 - x0), y0 + t * (y1 - y0), acrossX, acrossY });
    }
}

// A quarter circle about (cx, cy) from angle `start`, anticlockwise on the screen.
void addCorner(HighlightStroke& stroke, float cx, float cy, float radius, float start, float spacing)
{
    // There are at least 2 steps, both ends included, so each corner meets the ends of the
    // straight edges next to it.
    const int count = std::max(2, (int) std::ceil(0.5f * pi * radius / spacing));
    for (int i = 0; i <= count; ++i)
    {
        const float angle = start + 0.5f * pi * (float) i / (float) count;
        const float ux = std::cos(angle), uy = std::sin(angle);
        stroke.crossings.push_back({ cx + radius * ux, cy + radius * uy, ux, uy });
    }
}

void addRoundedRectangle(HighlightStroke& stroke, const HitRegion& r, float corner, float spacing, bool straightOnly)
{
    const float left = (float) r.x, top = (float) r.y, right = (float) (r.x + r.w), bottom = (float) (r.y + r.h);
    // Each edge is shortened by the corner radius, and its direction across points out of the
    // rectangle: the top edge up, the right edge right, and so on.
    addLine(stroke, left + corner, top, right - corner, top, 0.0f, -1.0f, spacing);
    addLine(stroke, right, top + corner, right, bottom - corner, 1.0f, 0.0f, spacing);
    addLine(stroke, left + corner, bottom, right - corner, bottom, 0.0f, 1.0f, spacing);
    addLine(stroke, left, top + corner, left, bottom - corner, -1.0f, 0.0f, spacing);
    if (straightOnly)
        return;
    // Each corner turns through a quarter circle from the outward direction of one edge to that of
    // the next; the top right one, for instance, goes from straight up to straight right.
    addCorner(stroke, right - corner, top + corner, corner, -0.5f * pi, spacing);
    addCorner(stroke, right - corner, bottom - corner, corner, 0.0f, spacing);
    addCorner(stroke, left + corner, bottom - corner, corner, 0.5f * pi, spacing);
    addCorner(stroke, left + corner, top + corner, corner, pi, spacing);
}
} // namespace

HighlightStroke highlightStroke(const HitRegion& region, int tileThickness, float spacing, bool straightOnly)
{
    HighlightStroke stroke;
    switch (region.style)
    {
        case HitStyle::ring:
        {
            // drawEllipse in the region inset on every side: a circle of the inset box's radius.
            const float radius = ((float) region.w - 2.0f * H::ringInset) * 0.5f;
            stroke.thickness = H::ringThickness;
            addCircle(stroke, (float) region.x + (float) region.w * 0.5f, (float) region.y + (float) region.h * 0.5f,
                      radius, spacing);
            break;
        }
        case HitStyle::tile:
            stroke.thickness = (float) tileThickness;
            addRoundedRectangle(stroke, region, H::tileCorner, spacing, straightOnly);
            break;
        // Any other style leaves no crossings and a thickness of 0.
        default: break;
    }
    return stroke;
}

std::vector<float> offsetsAcross(float thickness)
{
    // The stroke is split into about one step per sample step, and always at least one: a
    // thickness of 2 gives 8 offsets.
    const int count = std::max(1, (int) std::lround(thickness / strokeSampleStep));
    const float step = thickness / (float) count;
    std::vector<float> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(-0.5f * thickness + ((float) i + 0.5f) * step);
    return offsets;
}

bool standsOutAcross(const std::vector<double>& contrasts, float thickness)
{
    // A stroke of thickness 1 must contrast across its whole width; a stroke of 3 needs 2 of it.
    const float needed = std::min(visibleOutlineWidth, thickness);
    const float step = thickness / (float) std::max<std::size_t>(1, contrasts.size());
    int run = 0;
    for (double contrast : contrasts)
    {
        // A low contrast breaks the run. With a thickness of 2 and 8 samples, 8 samples in a row
        // must reach the ratio; the tolerance absorbs float rounding in the sum. An empty list
        // never stands out.
        run = contrast >= minimumOutlineContrast ? run + 1 : 0;
        if ((float) run * step >= needed - 1.0e-4f)
            return true;
    }
    return false;
}
