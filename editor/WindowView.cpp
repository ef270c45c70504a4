/*
 * Works out which window areas to repaint between the shown view and the next. Helpers compare
 * meter masks, rectangles and highlight looks field by field, with exact equality. Each outline's
 * area is its region grown by outlineReach on every side, so the smoothed rim is repainted too. A
 * change of page or theme repaints the whole window; otherwise the meter area, the outlines that
 * differ and the preset strip are collected, and these areas may overlap.
 */
#include "WindowView.h"

#include "ThemeTable.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace L = EditorLayout;

bool sameRect(const LayoutRectF& a, const LayoutRectF& b) noexcept
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameMasks(const MeterMasks& a, const MeterMasks& b) noexcept
{
    if (a.count != b.count)
        return false;
    // Only the first count rectangles matter; entries beyond count are ignored.
    for (int i = 0; i < a.count; ++i)
        if (!sameRect(a.rects[(size_t) i], b.rects[(size_t) i]))
            return false;
    return true;
}

bool sameLook(const HighlightLook& a, const HighlightLook& b) noexcept
{
    return a.colour == b.colour && a.tileThickness == b.tileThickness;
}

// The whole window units a fractional area touches.
LayoutRect enclosing(const LayoutRectF& r) noexcept
{
    // {1.5, 2.2, 3.0, 1.0}, for example, gives left 1, top 2, right 5 and bottom 4, so {1, 2, 4,
    // 2}.
    const int left = (int) std::floor(r.x), top = (int) std::floor(r.y);
    const int right = (int) std::ceil(r.x + r.w), bottom = (int) std::ceil(r.y + r.h);
    return { left, top, right - left, bottom - top };
}

LayoutRect outlineArea(const HitRegion& region) noexcept
{
    const int reach = outlineReach();
    return { region.x - reach, region.y - reach, region.w + 2 * reach, region.h + 2 * reach };
}

bool contains(const HighlightList& list, EditorCommand command) noexcept
{
    for (int i = 0; i < list.count; ++i)
        if (list.commands[(size_t) i] == command)
            return true;
    return false;
}

// The outlines of `list` that `other` lacks, or all of them.
void addOutlines(std::vector<LayoutRect>& areas, const HighlightList& list, const HighlightList& other, bool all,
                 const std::vector<HitRegion>& regions)
{
    for (int i = 0; i < list.count; ++i)
    {
        const auto command = list.commands[(size_t) i];
        // When the look changed, every outline of both lists is added, so shared commands appear
        // twice.
        if (all || !contains(other, command))
            if (const auto* region = findRegionOfCommand(regions, command))
                areas.push_back(outlineArea(*region));
    }
}
} // namespace

int outlineReach() noexcept
{
    // Half the thickest tile outline beyond the edge, and a pixel of its smoothed rim.
    int thickest = 0;
    for (const auto& theme : themeTable)
        thickest = std::max(thickest, theme.tileOutlineThickness);
    // A thickest outline of 3 gives 3; with no outline at all the reach is still 1.
    return (thickest + 1) / 2 + 1;
}

std::vector<LayoutRect> changedAreas(const WindowView& shown, const WindowView& next,
                                     const std::vector<HitRegion>& regions)
{
    if (shown.page != next.page || shown.themeIndex != next.themeIndex)
        return { { 0, 0, L::windowWidth, L::windowHeight } };

    std::vector<LayoutRect> areas;
    if (!sameMasks(shown.meters, next.meters))
        areas.push_back(enclosing(L::meterArea));

    const bool lookChanged = !sameLook(shown.highlightLook, next.highlightLook);
    // Both directions are needed: outlines that go must be painted over, and outlines that come
    // must be drawn.
    addOutlines(areas, shown.highlights, next.highlights, lookChanged, regions);
    addOutlines(areas, next.highlights, shown.highlights, lookChanged, regions);

    if (shown.presetName != next.presetName)
        areas.push_back(L::presetNameStrip);
    return areas;
}
