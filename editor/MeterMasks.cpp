#include "MeterMasks.h"

#include <algorithm>

namespace
{
namespace L = EditorLayout;

float clampOrZero(float value, float maximum) noexcept
{
    return value > 0.0f ? std::min(value, maximum) : 0.0f; // NaN fails the test
}

float barLeft(int bar) noexcept
{
    return L::meterArea.x + (float) bar * L::meterBarWidth;
}

LayoutRectF levelMask(int bar, float level) noexcept
{
    const double v = clampOrZero(level, 1.0f);
    return { barLeft(bar), L::meterArea.y, L::meterBarWidth, (float) ((1.0 - v) * (double) L::meterArea.h) };
}

LayoutRectF reductionMask(int bar, float reductionDb) noexcept
{
    const double v = clampOrZero(reductionDb, meterFullScaleReductionDb);
    const auto depth = (float) (v / (double) meterFullScaleReductionDb * (double) L::meterArea.h);
    return { barLeft(bar), L::meterArea.y + depth, L::meterBarWidth,
             std::max(0.0f, std::min(L::meterArea.h, L::meterArea.h - depth)) };
}
} // namespace

MeterMasks meterMasks(bool showMeters, const MeterPeaks& peaks) noexcept
{
    MeterMasks masks;
    const auto add = [&masks](LayoutRectF rect) { masks.rects[(std::size_t) masks.count++] = rect; };

    if (!showMeters)
    {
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
