#include "EditorTypeNames.h"
#include "editor/HitRegions.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using C = EditorCommand;
using P = EditorPage;

const std::vector<HitRegion> regions = makeHitRegions();

// A row as the numbers of the table: place, size, command, page and style.
struct RowNumbers
{
    int x, y, w, h, command, page, style;
};

bool sameRow(const HitRegion& a, const RowNumbers& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && commandNumber(a.command) == b.command &&
           (int) pageIndex(a.page) == b.page && (int) a.style == b.style;
}
} // namespace

TEST(HitRegions, TableHoldsTheRowsInTheirFixedOrder)
{
    ASSERT_EQ(regions.size(), (size_t) hitRegionCount);

    // The first and last row of every group, and a few inside the grids.
    struct Row
    {
        int index;
        RowNumbers row;
    };
    const Row expected[] = {
        { 0, { 1, 1, 210, 66, 58, 6, 3 } },      { 1, { 1, 1, 210, 66, 1, 0, 3 } },
        { 4, { 1, 1, 210, 66, 1, 5, 3 } },       { 6, { 1, 1, 210, 66, 1, 4, 3 } },
        { 7, { 587, 20, 77, 246, 5, 0, 3 } },    { 13, { 587, 20, 77, 246, 5, 6, 3 } },
        { 14, { 1, 66, 575, 575, 58, 6, 3 } },   { 15, { 222, 16, 78, 46, 58, 1, 3 } },
        { 20, { 222, 16, 78, 46, 58, 6, 3 } },   { 21, { 307, 16, 78, 46, 3, 0, 3 } },
        { 22, { 307, 16, 78, 46, 3, 3, 3 } },    { 26, { 394, 16, 78, 46, 0, 0, 3 } },
        { 29, { 394, 16, 78, 46, 0, 4, 3 } },    { 32, { 484, 16, 78, 46, 2, 0, 3 } },
        { 37, { 484, 16, 78, 46, 2, 6, 3 } },    { 38, { 25, 126, 99, 92, 22, 0, 1 } },
        { 43, { 25, 224, 99, 92, 27, 0, 1 } },   { 52, { 448, 320, 99, 92, 36, 0, 1 } },
        { 53, { 25, 126, 99, 92, 59, 5, 1 } },   { 54, { 131, 126, 99, 92, 60, 5, 1 } },
        { 55, { 25, 224, 99, 92, 61, 5, 1 } },   { 59, { 25, 320, 99, 92, 65, 5, 1 } },
        { 66, { 343, 420, 99, 92, 72, 5, 1 } },  { 67, { 25, 530, 99, 92, 73, 5, 1 } },
        { 68, { 131, 530, 99, 92, 74, 5, 1 } },  { 69, { 112, 84, 34, 34, 6, 0, 0 } },
        { 72, { 246, 84, 34, 34, 9, 0, 0 } },    { 76, { 426, 84, 34, 34, 13, 0, 0 } },
        { 77, { 112, 430, 34, 34, 14, 0, 0 } },  { 84, { 426, 430, 34, 34, 21, 0, 0 } },
        { 85, { 112, 491, 34, 34, 75, 0, 0 } },  { 86, { 426, 491, 34, 34, 76, 0, 0 } },
        { 87, { 112, 552, 34, 34, 38, 0, 0 } },  { 94, { 426, 552, 34, 34, 45, 0, 0 } },
        { 95, { 25, 126, 99, 92, 46, 3, 1 } },   { 104, { 448, 224, 99, 92, 55, 3, 1 } },
        { 105, { 25, 126, 99, 92, 46, 4, 1 } },  { 114, { 448, 224, 99, 92, 55, 4, 1 } },
        { 115, { 25, 320, 99, 92, 56, 3, 1 } },  { 116, { 448, 320, 99, 92, 57, 3, 1 } },
        { 117, { 448, 320, 99, 92, 57, 4, 1 } },
    };
    for (const auto& e : expected)
        EXPECT_TRUE(sameRow(regions[(size_t) e.index], e.row)) << "row " << e.index;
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
