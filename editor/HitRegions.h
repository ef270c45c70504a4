#pragma once

#include "EditorCommands.h"
#include "EditorLayout.h"

#include <vector>

// How painting outlines a region whose command is the current choice.
enum class HitStyle : int
{
    ring = 0,
    tile = 1,
    smallRounded = 2, // no region uses it
    none = 3,
};

// One click region, in window units, live on one page.
struct HitRegion
{
    int x;
    int y;
    int w;
    int h;
    EditorCommand command;
    EditorPage page;
    HitStyle style;

    constexpr LayoutRect bounds() const noexcept { return { x, y, w, h }; }

    // Strictly inside: a point on the border belongs to no region.
    constexpr bool containsStrictly(int px, int py) const noexcept
    {
        return x < px && px < x + w && y < py && py < y + h;
    }
};

constexpr int hitRegionCount = 118;

// The click table, 118 rows in a fixed order: painting takes the first row of a command for
// its outline, so the order is part of what the window shows.
std::vector<HitRegion> makeHitRegions();

// The command of the first region of `page` that strictly contains the point;
// EditorCommand::none when there is none.
EditorCommand findCommandAt(const std::vector<HitRegion>& regions, EditorPage page, int x, int y) noexcept;

// The first row carrying `command` on any page, or nullptr.
const HitRegion* findRegionOfCommand(const std::vector<HitRegion>& regions, EditorCommand command) noexcept;

// The first row carrying `command` on `page`, or nullptr.
const HitRegion* findRegionOnPage(const std::vector<HitRegion>& regions, EditorPage page,
                                  EditorCommand command) noexcept;
