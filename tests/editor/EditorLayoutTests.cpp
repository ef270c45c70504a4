/*
 * Checks the fixed editor layout against itself: the meter bars fill the meter area and its click
 * region covers them, the knobs stay inside the window with their faces apart, each knob label
 * sits under its knob in the right column, and the preset name and level history panels keep clear
 * of the click regions on their pages. Two rectangle predicates and a window-sized rectangle carry
 * most checks.
 */
#include "EditorTypeNames.h"
#include "editor/EditorLayout.h"
#include "editor/HitRegions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Strict comparisons, so rectangles that only share an edge do not overlap: {0,0,10,10} and
// {10,0,5,5} give 10 < 10, false.
bool overlap(const LayoutRect& a, const LayoutRect& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Edges may coincide, so a rectangle counts as inside itself.
bool inside(const LayoutRect& inner, const LayoutRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

constexpr LayoutRect window { 0, 0, EditorLayout::windowWidth, EditorLayout::windowHeight };
} // namespace

TEST(EditorLayout, MeterBarsSplitTheMeterAreaEvenly)
{
    using namespace EditorLayout;
    EXPECT_FLOAT_EQ(meterBarWidth, 10.555556f);
    EXPECT_EQ(meterArea.w, 63.333336f); // one step above the float nearest 190/3
    // The bars laid end to end reach the area's right edge; with the asserted values, six bars of
    // 10.555556 make 63.333336.
    EXPECT_NEAR(meterArea.x + (float) meterBarCount * meterBarWidth, meterArea.x + meterArea.w, 1e-4f);

    // The meter's click region covers the whole column.
    const auto regions = makeHitRegions();
    const HitRegion* column = findRegionOfCommand(regions, EditorCommand::toggleMeters);
    ASSERT_NE(column, nullptr);
    // Both comparisons are strict: the region reaches past the meter area on each side.
    EXPECT_LT((float) column->x, meterArea.x);
    EXPECT_GT((float) column->bounds().right(), meterArea.x + meterArea.w);
}

TEST(EditorLayout, KnobFacesNeverTouch)
{
    // The expert knobs stand staggered: their squares overlap, their round faces do not. The
    // side-chain gain knob shares no page with the expert knobs.
    const auto centreDistance = [](const KnobPlace& a, const KnobPlace& b)
    {
        const double dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    for (int i = 0; i < knobPlaceCount; ++i)
    {
        EXPECT_TRUE(inside(knobPlaces[i].bounds(), window)) << "knob " << knobPlaces[i].parameter;
        for (int j = i + 1; j < knobPlaceCount; ++j)
        {
            // The side-chain gain knob is skipped only in the pairwise distances; the window check
            // above still holds for it.
            if (knobPlaces[i].parameter == ParameterNumber::sideChainGain ||
                knobPlaces[j].parameter == ParameterNumber::sideChainGain)
                continue;
            // A centre distance of at least one knob size keeps round faces of that diameter from
            // overlapping, though their squares may.
            EXPECT_GE(centreDistance(knobPlaces[i], knobPlaces[j]), EditorLayout::knobSize)
                << knobPlaces[i].parameter << " and " << knobPlaces[j].parameter;
        }
    }

    ASSERT_NE(findKnobPlace(ParameterNumber::inputGain), nullptr);
    EXPECT_EQ(findKnobPlace(ParameterNumber::inputGain)->x, 589);
    EXPECT_EQ(findKnobPlace(ParameterNumber::inputGain)->y, 285);
    // A parameter with no knob gives nullptr.
    EXPECT_EQ(findKnobPlace(ParameterNumber::algorithm), nullptr);
}

TEST(EditorLayout, KnobLabelBoxesSitUnderTheirKnobsInTheRightColumn)
{
    for (const auto& label : knobLabelBoxes)
    {
        const KnobPlace* knob = findKnobPlace(label.parameter);
        ASSERT_NE(knob, nullptr);
        EXPECT_GE(label.box.y, knob->bounds().bottom());
        // These two checks together make the label straddle the knob's centre line.
        EXPECT_LT(label.box.x, knob->bounds().centreX());
        EXPECT_GT(label.box.right(), knob->bounds().centreX());
        EXPECT_GE(label.box.x, EditorLayout::rightColumnLeft);
        EXPECT_TRUE(inside(label.box, window));
        // This includes the label's own knob, so the label must also clear its knob's square.
        for (const auto& other : knobPlaces)
            EXPECT_FALSE(overlap(label.box, other.bounds())) << "label of " << label.parameter;
    }
}

TEST(EditorLayout, PanelsKeepClearOfTheClickRegionsOfTheirPages)
{
    const auto regions = makeHitRegions();
    for (const auto& r : regions)
    {
        // The preset name is drawn over the main page's bottom strip, the level history over the
        // expert pages' lower panel.
        if (r.page == EditorPage::main)
        {
            EXPECT_FALSE(overlap(r.bounds(), EditorLayout::presetNameStrip)) << r.command;
        }
        if (r.page == EditorPage::expert || r.page == EditorPage::expertBlackScholes)
        {
            EXPECT_FALSE(overlap(r.bounds(), EditorLayout::levelHistoryPanel)) << r.command;
        }
    }
}
