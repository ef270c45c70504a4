#pragma once

#include "EditorLayout.h"
#include "Highlights.h"
#include "HitRegions.h"
#include "MeterMasks.h"

#include <string>
#include <vector>

// What the window paints under its knobs, as values: the picture of a page and theme, the meter
// masks, the outlined choices and the preset name. Painting draws a view; between two views only
// the areas where they differ are painted again, so a window where nothing moves costs nothing.
struct WindowView
{
    EditorPage page = EditorPage::main;
    int themeIndex = 0; // of the picture shown
    MeterMasks meters;
    HighlightList highlights;
    HighlightLook highlightLook {};
    std::string presetName; // UTF-8; empty where the page shows no name
};

// How far the widest outline reaches beyond its region's edges.
int outlineReach() noexcept;

// The areas of the window (in window units, whole) to paint again to show `next` where `shown` is
// shown: the whole window when the picture changes; else the meter column when a mask moved, the
// outlines that come or go, and the preset name's strip when the name changed. Nothing when the two
// views are the same.
std::vector<LayoutRect> changedAreas(const WindowView& shown, const WindowView& next,
                                     const std::vector<HitRegion>& regions);
