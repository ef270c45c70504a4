#include "EditorTypeNames.h"
#include "editor/HitRegions.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using C = EditorCommand;
using P = EditorPage;

const std::vector<HitRegion> regions = makeHitRegions();

// The click table as the window's pictures are drawn for it, written group by group in its row
// order and in its own numbers (commands, pages, styles): where several x or y are given the rows
// take them in that order, grids row by row, and a counting group's command steps by one per row.
struct TableGroup
{
    std::vector<int> xs;
    std::vector<int> ys;
    int w;
    int h;
    int command;
    bool counts;
    std::vector<int> pages;
    int style;
};

const std::vector<int> tileXs { 25, 131, 237, 343, 448 };
const std::vector<int> ringXs { 112, 157, 202, 246, 292, 337, 381, 426 };

const TableGroup tableGroups[] = {
    { { 1 }, { 1 }, 210, 66, 58, false, { 6 }, 3 },                           // credits logo: main
    { { 1 }, { 1 }, 210, 66, 1, false, { 0, 1, 2, 5, 3, 4 }, 3 },             // logo: credits
    { { 587 }, { 20 }, 77, 246, 5, false, { 0, 1, 2, 3, 4, 5, 6 }, 3 },       // meter column
    { { 1 }, { 66 }, 575, 575, 58, false, { 6 }, 3 },                         // credits body: main
    { { 222 }, { 16 }, 78, 46, 58, false, { 1, 2, 3, 4, 5, 6 }, 3 },          // main tab
    { { 307 }, { 16 }, 78, 46, 3, false, { 0, 3, 4, 5, 6 }, 3 },              // expert tab
    { { 394 }, { 16 }, 78, 46, 0, false, { 0, 1, 2, 4, 5, 6 }, 3 },           // side-chain tab
    { { 484 }, { 16 }, 78, 46, 2, false, { 0, 1, 2, 3, 4, 6 }, 3 },           // settings tab
    { tileXs, { 126, 224, 320 }, 99, 92, 22, true, { 0 }, 1 },                // algorithms 1 to 15
    { { 25, 131 }, { 126 }, 99, 92, 59, true, { 5 }, 1 },                     // oversampling OFF, 4X
    { { 25, 131, 237, 343 }, { 224, 320, 420 }, 99, 92, 61, true, { 5 }, 1 }, // themes 1 to 12
    { { 25, 131 }, { 530 }, 99, 92, 73, true, { 5 }, 1 },                     // INSTANCE, GLOBAL
    { ringXs, { 84 }, 34, 34, 6, true, { 0 }, 0 },                            // attack
    { ringXs, { 430 }, 34, 34, 14, true, { 0 }, 0 },                          // release
    { { 112, 426 }, { 491 }, 34, 34, 75, true, { 0 }, 0 },                    // FF, FB
    { ringXs, { 552 }, 34, 34, 38, true, { 0 }, 0 },                          // presets 1 to 8
    { tileXs, { 126, 224 }, 99, 92, 46, true, { 3 }, 1 },                     // equaliser settings
    { tileXs, { 126, 224 }, 99, 92, 46, true, { 4 }, 1 },                     // the same, page 4
    { { 25 }, { 320 }, 99, 92, 56, false, { 3 }, 1 },                         // EXT
    { { 448 }, { 320 }, 99, 92, 57, false, { 3 }, 1 },                        // MAIN
    { { 448 }, { 320 }, 99, 92, 57, false, { 4 }, 1 },                        // MAIN on page 4
};

// A row as the numbers of the table: place, size, command, page and style.
struct RowNumbers
{
    int x, y, w, h, command, page, style;
};

std::vector<RowNumbers> expectedTable()
{
    std::vector<RowNumbers> rows;
    for (const auto& group : tableGroups)
        for (const int page : group.pages)
        {
            int command = group.command;
            for (const int y : group.ys)
                for (const int x : group.xs)
                {
                    rows.push_back({ x, y, group.w, group.h, command, page, group.style });
                    command += group.counts ? 1 : 0;
                }
        }
    return rows;
}

// What a click at (x, y) of a page runs by the expected table: the first row of the page that
// holds the point strictly inside its edges.
int expectedCommandAt(const std::vector<RowNumbers>& table, int page, int x, int y)
{
    for (const auto& row : table)
        if (row.page == page && row.x < x && x < row.x + row.w && row.y < y && y < row.y + row.h)
            return row.command;
    return commandNumber(C::none);
}
} // namespace

TEST(HitRegions, TableHoldsTheRowsInTheirFixedOrder)
{
    const auto expected = expectedTable();
    ASSERT_EQ(expected.size(), (size_t) hitRegionCount);
    ASSERT_EQ(regions.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = regions[i];
        const auto& e = expected[i];
        EXPECT_TRUE(row.x == e.x && row.y == e.y && row.w == e.w && row.h == e.h &&
                    commandNumber(row.command) == e.command && (int) pageIndex(row.page) == e.page &&
                    (int) row.style == e.style)
            << "row " << i << ": " << row.x << ", " << row.y << ", " << row.w << " x " << row.h << ", command "
            << row.command << ", page " << row.page << ", style " << row.style;
    }
}

// The pictures draw each tile, tab and ring at the table's coordinates: a click one pixel inside
// any edge runs it, a click on an edge does not. Probed at every corner of every region.
TEST(HitRegions, EveryRegionAnswersUpToItsEdgesAndNoFurther)
{
    const auto expected = expectedTable();
    for (const auto& row : expected)
        for (const int x : { row.x, row.x + 1, row.x + row.w - 1, row.x + row.w })
            for (const int y : { row.y, row.y + 1, row.y + row.h - 1, row.y + row.h })
                EXPECT_EQ(commandNumber(findCommandAt(regions, allEditorPages[(size_t) row.page], x, y)),
                          expectedCommandAt(expected, row.page, x, y))
                    << "page " << row.page << " at " << x << ", " << y << ", by the region of command " << row.command;
}

TEST(HitRegions, EveryCommandExceptTheSilentOnesHasARegion)
{
    std::set<int> commands;
    for (const auto& r : regions)
        commands.insert(commandNumber(r.command));

    for (int c = 0; c < commandNumber(C::none); ++c)
        EXPECT_EQ(commands.count(c), (c == 4 || c == 37) ? 0u : 1u) << "command " << c;
}

TEST(HitRegions, NoTwoRegionsOfOnePageShareAPoint)
{
    for (const auto page : allEditorPages)
        for (int y = 0; y <= EditorLayout::windowHeight; ++y)
            for (int x = 0; x <= EditorLayout::windowWidth; ++x)
            {
                int hits = 0;
                for (const auto& r : regions)
                    if (r.page == page && r.containsStrictly(x, y))
                        ++hits;
                ASSERT_LE(hits, 1) << page << " at " << x << ", " << y;
            }
}

TEST(HitRegions, EveryRegionLiesInsideTheWindow)
{
    // The credits body reaches one unit below the window's edge; clicks cannot land there.
    for (const auto& r : regions)
    {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.bounds().right(), EditorLayout::windowWidth + 1);
        EXPECT_LE(r.bounds().bottom(), EditorLayout::windowHeight + 1);
    }
}

TEST(HitRegions, ClicksFindTheirCommand)
{
    struct Click
    {
        EditorPage page;
        int x;
        int y;
        EditorCommand command;
    };
    const Click clicks[] = {
        { P::main, 30, 130, C::firstAlgorithm }, // inside algorithm tile 1
        { P::main, 25, 130, C::none },           // on its left border
        { P::main, 124, 130, C::none },          // on its right border
        { P::main, 30, 126, C::none },           // on its top border
        { P::sidechain, 30, 130, C::firstSideChainMode },
        { P::expert, 30, 130, C::none },
        { P::main, 500, 360, C::lastAlgorithm }, // the Black-Scholes tile
        { P::main, 113, 85, C::firstAttack },    // just inside the first attack circle
        { P::main, 445, 570, C::lastPreset },
        { P::main, 440, 505, C::feedback },
        { P::main, 300, 505, C::none },        // between FF and FB
        { P::credits, 300, 300, C::mainPage }, // the credits body returns
        { P::credits, 100, 30, C::mainPage },  // and so does its logo
        { P::main, 100, 30, C::creditsPage },
        { P::main, 250, 40, C::none },   // no main tab on the main page
        { P::expert, 340, 40, C::none }, // no expert tab on the expert pages
        { P::expertBlackScholes, 340, 40, C::none },
        { P::sidechain, 430, 40, C::none }, // no side-chain tab on the active side-chain page
        { P::sidechainInactive, 430, 40, C::sideChainPage },
        { P::settings, 520, 40, C::none },
        { P::sidechain, 70, 360, C::toggleExtSideChain },
        { P::sidechainInactive, 70, 360, C::none }, // no EXT without a side-chain input
        { P::sidechainInactive, 490, 360, C::toggleScEqToMain },
        { P::settings, 80, 570, C::themeScopeInstance },
        { P::settings, 390, 460, C::lastTheme },
        { P::main, 0, 0, C::none },
        { P::main, 679, 639, C::none },
        { P::main, -5, 300, C::none },
    };
    for (const auto& c : clicks)
        EXPECT_EQ(findCommandAt(regions, c.page, c.x, c.y), c.command) << c.page << " at " << c.x << ", " << c.y;

    for (const auto page : allEditorPages)
        EXPECT_EQ(findCommandAt(regions, page, 600, 100), C::toggleMeters) << page;
}

// A row's centre runs its command on its page, and on no page without a row of that command: a
// click on one page never reaches a region of another (the algorithm tiles' centres on the
// settings page run the settings' own commands, say).
TEST(HitRegions, TheCentreOfEveryRowRunsItsCommandOnItsPageOnly)
{
    for (const auto& r : regions)
        for (const auto page : allEditorPages)
        {
            const auto found = findCommandAt(regions, page, r.bounds().centreX(), r.bounds().centreY());
            if (page == r.page)
            {
                EXPECT_EQ(found, r.command) << r.command << " on " << page;
            }
            else if (findRegionOnPage(regions, page, r.command) == nullptr)
            {
                EXPECT_NE(found, r.command) << r.command << " reached from " << page;
            }
        }
}

TEST(HitRegions, ARegionIsFoundByItsCommand)
{
    const HitRegion* tile = findRegionOfCommand(regions, C::toggleScEqToMain);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->page, P::sidechain); // the first of its two rows

    const HitRegion* onInactive = findRegionOnPage(regions, P::sidechainInactive, C::toggleScEqToMain);
    ASSERT_NE(onInactive, nullptr);
    EXPECT_EQ(onInactive - regions.data(), 117);

    EXPECT_EQ(findRegionOfCommand(regions, C::none), nullptr);
    EXPECT_EQ(findRegionOnPage(regions, P::sidechainInactive, C::toggleExtSideChain), nullptr);
}
