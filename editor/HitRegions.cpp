/*
 * Builds the window's click table from a compact list of region groups and answers lookups on it.
 * makeHitRegions expands each group, in list order, into one region per grid cell on each of its
 * pages. The twenty-one groups expand to 1+6+7+1+6+5+6+6+15+2+12+2+8+8+2+8+10+10+1+1+1 = 118 rows,
 * matching hitRegionCount. All three lookups scan the table from the front and return the first
 * match, so the order of `groups` decides which row a command resolves to.
 */
#include "HitRegions.h"

namespace
{
// Up to eight coordinates or pages of one group of regions.
template <typename T> struct Values
{
    // Only the first `count` items mean anything; values() leaves the rest value-initialised.
    T items[8];
    int count;
};

// N is deduced from the braced list, so values({ 126, 224, 320 }) gives count 3; the static_assert
// rejects a ninth value at compile time.
template <typename T, int N> constexpr Values<T> values(const T (&items)[N])
{
    static_assert(N <= 8, "a group holds at most eight values");
    Values<T> v {};
    for (int i = 0; i < N; ++i)
        v.items[i] = items[i];
    v.count = N;
    return v;
}

// Regions of equal size on a grid, on one or more pages. A group of a row gives its regions the
// row's commands in reading order (all x of the first y, then the next y), starting afresh on
// each page; a group of one command gives every region that command.
struct RegionGroup
{
    // Left edges of the columns; `ys` holds the top edges of the rows, and every cell has the same
    // w by h.
    Values<int> xs;
    Values<int> ys;
    int w;
    int h;
    CommandRow commands;
    // The whole grid is repeated once on each of these pages.
    Values<EditorPage> pages;
    HitStyle style;

    // `position` counts cells in reading order. In the five-column algorithm grid, the cell in the
    // second row and third column is position 1 * 5 + 2 = 7.
    constexpr EditorCommand commandAt(int position) const noexcept
    {
        return commands.size() == 1 ? commands.first : commands.at(position);
    }
};

using C = EditorCommand;
using P = EditorPage;
using S = HitStyle;
namespace R = CommandRows;

// A row holding `command` alone, for groups whose every region carries that command.
constexpr CommandRow one(EditorCommand command)
{
    return { command, command };
}

constexpr int tileW = 99, tileH = 92;
constexpr int ringSize = 34;
constexpr int tabW = 78, tabH = 46;
// The five tile columns stand about 106 units apart; the eight ring columns stand about 45 apart.
constexpr int tileColumns[] = { 25, 131, 237, 343, 448 };
constexpr int ringColumns[] = { 112, 157, 202, 246, 292, 337, 381, 426 };
// Every page, so the meter toggle at x 587 is live wherever the window is.
constexpr EditorPage allPages[] = { P::main,     P::expert, P::expertBlackScholes, P::sidechain, P::sidechainInactive,
                                    P::settings, P::credits };

// Order matters: findRegionOfCommand takes the first row, so C::mainPage resolves to the 210 by 66
// region at (1, 1) on the credits page, the first group listed.
const RegionGroup groups[] = {
    { values({ 1 }), values({ 1 }), 210, 66, one(C::mainPage), values({ P::credits }), S::none },
    { values({ 1 }), values({ 1 }), 210, 66, one(C::creditsPage),
      values({ P::main, P::expert, P::expertBlackScholes, P::settings, P::sidechain, P::sidechainInactive }), S::none },
    { values({ 587 }), values({ 20 }), 77, 246, one(C::toggleMeters), values(allPages), S::none },
    { values({ 1 }), values({ 66 }), 575, 575, one(C::mainPage), values({ P::credits }), S::none },
    { values({ 222 }), values({ 16 }), tabW, tabH, one(C::mainPage),
      values({ P::expert, P::expertBlackScholes, P::sidechain, P::sidechainInactive, P::settings, P::credits }),
      S::none },
    { values({ 307 }), values({ 16 }), tabW, tabH, one(C::expertPage),
      values({ P::main, P::sidechain, P::sidechainInactive, P::settings, P::credits }), S::none },
    { values({ 394 }), values({ 16 }), tabW, tabH, one(C::sideChainPage),
      values({ P::main, P::expert, P::expertBlackScholes, P::sidechainInactive, P::settings, P::credits }), S::none },
    { values({ 484 }), values({ 16 }), tabW, tabH, one(C::settingsPage),
      values({ P::main, P::expert, P::expertBlackScholes, P::sidechain, P::sidechainInactive, P::credits }), S::none },
    { values(tileColumns), values({ 126, 224, 320 }), tileW, tileH, R::algorithms.commands, values({ P::main }),
      S::tile },
    { values({ 25, 131 }), values({ 126 }), tileW, tileH, R::oversampling.commands, values({ P::settings }), S::tile },
    { values({ 25, 131, 237, 343 }), values({ 224, 320, 420 }), tileW, tileH, R::themes.commands,
      values({ P::settings }), S::tile },
    { values({ 25, 131 }), values({ 530 }), tileW, tileH, R::themeScopes, values({ P::settings }), S::tile },
    { values(ringColumns), values({ 84 }), ringSize, ringSize, R::attack, values({ P::main }), S::ring },
    { values(ringColumns), values({ 430 }), ringSize, ringSize, R::release, values({ P::main }), S::ring },
    { values({ 112, 426 }), values({ 491 }), ringSize, ringSize, R::routing.commands, values({ P::main }), S::ring },
    { values(ringColumns), values({ 552 }), ringSize, ringSize, R::presets.commands, values({ P::main }), S::ring },
    { values(tileColumns), values({ 126, 224 }), tileW, tileH, R::sideChainModes.commands, values({ P::sidechain }),
      S::tile },
    { values(tileColumns), values({ 126, 224 }), tileW, tileH, R::sideChainModes.commands,
      values({ P::sidechainInactive }), S::tile },
    { values({ 25 }), values({ 320 }), tileW, tileH, one(C::toggleExtSideChain), values({ P::sidechain }), S::tile },
    { values({ 448 }), values({ 320 }), tileW, tileH, one(C::toggleScEqToMain), values({ P::sidechain }), S::tile },
    { values({ 448 }), values({ 320 }), tileW, tileH, one(C::toggleScEqToMain), values({ P::sidechainInactive }),
      S::tile },
};
} // namespace

// Pages form the outer loop of each group, then rows, then columns, so one page's copy of a grid
// stays contiguous in the table.
std::vector<HitRegion> makeHitRegions()
{
    std::vector<HitRegion> regions;
    regions.reserve(hitRegionCount);

    for (const auto& group : groups)
        for (int p = 0; p < group.pages.count; ++p)
        {
            // Reset for each page, so every page's copy of a row grid numbers its cells from the
            // row's first command again.
            int position = 0;
            for (int y = 0; y < group.ys.count; ++y)
                for (int x = 0; x < group.xs.count; ++x)
                    regions.push_back({ group.xs.items[x], group.ys.items[y], group.w, group.h,
                                        group.commandAt(position++), group.pages.items[p], group.style });
        }
    return regions;
}

// Border points fail containsStrictly, so a click on the edge shared by two adjacent regions hits
// neither. Regions on other pages are skipped even where they overlap the point.
EditorCommand findCommandAt(const std::vector<HitRegion>& regions, EditorPage page, int x, int y) noexcept
{
    for (const auto& region : regions)
        if (region.page == page && region.containsStrictly(x, y))
            return region.command;
    return EditorCommand::none;
}

// The page is ignored, so the result is the row of the earliest group carrying the command.
const HitRegion* findRegionOfCommand(const std::vector<HitRegion>& regions, EditorCommand command) noexcept
{
    for (const auto& region : regions)
        if (region.command == command)
            return &region;
    return nullptr;
}

// Like findRegionOfCommand, but limited to `page`; nullptr when the command has no region there.
const HitRegion* findRegionOnPage(const std::vector<HitRegion>& regions, EditorPage page,
                                  EditorCommand command) noexcept
{
    for (const auto& region : regions)
        if (region.command == command && region.page == page)
            return &region;
    return nullptr;
}
