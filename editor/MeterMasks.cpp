/*
 * Computes the black rectangles painted over the full-scale meter art. Every value first passes
 * through clampOrZero and then becomes a distance down from the column's top. levelEdgeY and
 * reductionEdgeY reuse the same distances that the masks are cut from.
 */
#include "MeterMasks.h"

#include <algorithm>

namespace
{
namespace L = EditorLayout;

float clampOrZero(float value, float maximum) noexcept
{
    // NaN, zero and negative values all give 0.
    return value > 0.0f ? std::min(value, maximum) : 0.0f; // NaN fails the test
}

// How far the unlit part of a level bar reaches down from the top.
float levelMaskHeight(float level) noexcept
{
    // A level of 0.25 leaves 75 % of the bar's height masked, from the top down.
    const double v = clampOrZero(level, 1.0f);
    return (float) ((1.0 - v) * (double) L::meterArea.h);
}

// How far the lit part of a reduction bar reaches down from the top.
float reductionDepth(float reductionDb) noexcept
{
    const double v = clampOrZero(reductionDb, meterFullScaleReductionDb);
    // A 12 dB reduction lights half the bar's height.
    return (float) (v / (double) meterFullScaleReductionDb * (double) L::meterArea.h);
}

LayoutRectF levelMask(int bar, float level) noexcept
{
    return { meterBarLeft(bar), L::meterArea.y, L::meterBarWidth, levelMaskHeight(level) };
}

LayoutRectF reductionMask(int bar, float reductionDb) noexcept
{
    const float depth = reductionDepth(reductionDb);
    // The mask covers from the lit part's bottom to the column's bottom; the outer max and min
    // keep its height within 0 and the column's height.
    return { meterBarLeft(bar), L::meterArea.y + depth, L::meterBarWidth,
             std::max(0.0f, std::min(L::meterArea.h, L::meterArea.h - depth)) };
}
} // namespace

float levelEdgeY(float level) noexcept
{
    return L::meterArea.y + levelMaskHeight(level);
}

float reductionEdgeY(float reductionDb) noexcept
{
    return L::meterArea.y + reductionDepth(reductionDb);
}

float meterBarLeft(int bar) noexcept
{
    return L::meterArea.x + (float) bar * L::meterBarWidth;
}

float meterBarRight(int bar) noexcept
{
    return meterBarLeft(bar) + L::meterBarWidth;
}

MeterMasks meterMasks(bool showMeters, const MeterPeaks& peaks) noexcept
{
    MeterMasks masks;
    // Fills the rectangles in call order, which is also the order they are drawn in.
    const auto add = [&masks](LayoutRectF rect) { masks.rects[(std::size_t) masks.count++] = rect; };

    if (!showMeters)
    {
        // Meters off: a single mask over the whole column, with no per-bar rectangles.
        add(L::meterArea);
        return masks;
    }

    namespace S = MeterSlot;
    add(levelMask(MeterBar::inputLeft, peaks[S::inputPeakLeft]));
    add(levelMask(MeterBar::inputRight, peaks[S::inputPeakRight]));
    add(levelMask(MeterBar::outputLeft, peaks[S::outputPeakLeft]));
    add(levelMask(MeterBar::outputRight, peaks[S::outputPeakRight]));
    add(reductionMask(MeterBar::reductionLeft, peaks[S::gainReductionLeft]));
    add(reductionMask(MeterBar::reductionRight, peaks[S::gainReductionRight]));
    return masks;
}
