#include "editor/HighlightStroke.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double pass = 4.0, fail = 1.5;

// Contrasts across a stroke: `passing` ranges of sample indices pass, the rest fail.
std::vector<double> across(float thickness, std::initializer_list<std::pair<int, int>> passing)
{
    std::vector<double> contrasts(offsetsAcross(thickness).size(), fail);
    for (const auto& [from, to] : passing)
        for (int i = from; i < to; ++i)
            contrasts[(size_t) i] = pass;
    return contrasts;
}
} // namespace

// A thin outline must stand out over its whole width, a thick one over two units in one run.
TEST(HighlightStroke, AnOutlineStandsOutOverTwoUnitsOrItsWholeWidth)
{
    const struct
    {
        const char* what;
        float thickness;
        std::vector<double> contrasts;
        bool standsOut;
    } cases[] = {
        { "thin, all of it", 2.0f, across(2.0f, { { 0, 8 } }), true },
        { "thin, but its outer edge", 2.0f, across(2.0f, { { 1, 8 } }), false },
        { "thick, two units in the middle", 9.0f, across(9.0f, { { 14, 22 } }), true },
        { "thick, three units in two runs", 9.0f, across(9.0f, { { 0, 6 }, { 20, 26 } }), false },
        { "thick, none of it", 10.0f, across(10.0f, {}), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(standsOutAcross(c.contrasts, c.thickness), c.standsOut) << c.what;
}

// The strokes lie where painting draws its outlines: a ring about the region's centre, inset by
// the ring inset; a tile's outline on the region's edges, with rounded corners.
TEST(HighlightStroke, OutlinesLieWherePaintingDrawsThem)
{
    constexpr float spacing = 1.0f, tolerance = 1.0e-3f;

    const HitRegion ring { 112, 84, 34, 34, EditorCommand::firstAttack, EditorPage::main, HitStyle::ring };
    const auto circle = highlightStroke(ring, 2, spacing, false);
    EXPECT_FLOAT_EQ(circle.thickness, 9.0f);
    ASSERT_GT(circle.crossings.size(), 50u);
    for (const auto& c : circle.crossings)
    {
        EXPECT_NEAR(std::hypot(c.x - 129.0f, c.y - 101.0f), 13.0f, tolerance);
        EXPECT_NEAR(std::hypot(c.acrossX, c.acrossY), 1.0f, tolerance);
    }

    const HitRegion tile { 25, 126, 99, 92, EditorCommand::firstAlgorithm, EditorPage::main, HitStyle::tile };
    const auto straight = highlightStroke(tile, 10, spacing, true);
    EXPECT_FLOAT_EQ(straight.thickness, 10.0f);
    for (const auto& c : straight.crossings)
    {
        const bool onAnEdge = c.x == 25.0f || c.x == 124.0f || c.y == 126.0f || c.y == 218.0f;
        EXPECT_TRUE(onAnEdge) << c.x << ", " << c.y;
        EXPECT_TRUE(c.x >= 35.0f - tolerance || c.y >= 136.0f - tolerance) << "inside a corner: " << c.x << ", " << c.y;
    }
    EXPECT_GT(highlightStroke(tile, 2, spacing, false).crossings.size(), straight.crossings.size());

    const HitRegion tab { 222, 16, 78, 46, EditorCommand::mainPage, EditorPage::expert, HitStyle::none };
    EXPECT_TRUE(highlightStroke(tab, 2, spacing, false).crossings.empty());
}
