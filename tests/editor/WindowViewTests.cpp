/*
 * Checks that changedAreas reports exactly the screen rectangles that a view change must repaint.
 * mainPage builds a baseline view, each case applies one change to a copy of it, and the reported
 * rectangles are compared in order, as text, with the expected list. Expected outline areas come
 * from the shared hit regions, grown by the outline reach.
 */
#include "EditorTypeNames.h"
#include "editor/WindowView.h"

#include <gtest/gtest.h>

namespace
{
using C = EditorCommand;
using E = EditorPage;

// Built once and shared by outlineOf and every changedAreas call, so expected and reported
// outlines use the same geometry.
const std::vector<HitRegion> regions = makeHitRegions();

WindowView mainPage()
{
    WindowView view;
    view.meters = meterMasks(true, {});
    view.highlights.add(C::firstAlgorithm);
    view.highlights.add(C::feedForward);
    view.highlightLook = highlightLookForTheme(0);
    view.presetName = "CUSTOM";
    return view;
}

// Grows a command's hit-region bounds by outlineReach on every side, so with reach 2 a region {10,
// 10, 20, 20} becomes {8, 8, 24, 24}. The lookup result is dereferenced, so the command must have
// a region.
LayoutRect outlineOf(EditorCommand command)
{
    const auto r = findRegionOfCommand(regions, command)->bounds();
    const int reach = outlineReach();
    return { r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach };
}

// Turns the rectangles into text in order, so one EXPECT_EQ checks their count, order and values
// together, and a failure prints both lists whole.
std::string describe(const std::vector<LayoutRect>& areas)
{
    std::string text;
    for (const auto& a : areas)
        text += std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.w) + " " +
                std::to_string(a.h) + "; ";
    return text;
}
} // namespace

// Each kind of change is painted where it shows, and nowhere else.
TEST(WindowView, EachChangeIsPaintedWhereItShows)
{
    const auto before = mainPage();
    const LayoutRect window { 0, 0, EditorLayout::windowWidth, EditorLayout::windowHeight };
    const LayoutRect meterColumn { 592, 20, 64, 244 };

    const struct
    {
        const char* what;
        void (*change)(WindowView&);
        std::vector<LayoutRect> areas;
    } cases[] = {
        { "nothing", [](WindowView&) {}, {} },
        { "another page", [](WindowView& v) { v.page = E::settings; }, { window } },
        { "another theme", [](WindowView& v) { v.themeIndex = 3; }, { window } },
        { "a meter moved",
          [](WindowView& v)
          {
              MeterPeaks peaks {};
              peaks[MeterSlot::inputPeakLeft] = 0.5f;
              v.meters = meterMasks(true, peaks);
          },
          { meterColumn } },
        { "the meters off", [](WindowView& v) { v.meters = meterMasks(false, {}); }, { meterColumn } },
        { "another tile",
          [](WindowView& v) { v.highlights.commands[0] = C::lastAlgorithm; },
          { outlineOf(C::firstAlgorithm), outlineOf(C::lastAlgorithm) } },
        { "an outline added", [](WindowView& v) { v.highlights.add(C::firstPreset); }, { outlineOf(C::firstPreset) } },
        { "another outline colour",
          [](WindowView& v) { v.highlightLook = highlightLookForTheme(6); },
          { outlineOf(C::firstAlgorithm), outlineOf(C::feedForward), outlineOf(C::firstAlgorithm),
            outlineOf(C::feedForward) } },
        { "another name", [](WindowView& v) { v.presetName = "Unknown Preset"; }, { EditorLayout::presetNameStrip } },
    };
    for (const auto& c : cases)
    {
        // Each case starts from its own copy of the baseline, so changes never build up across
        // cases; the "nothing" case expects an empty list.
        auto after = before;
        c.change(after);
        EXPECT_EQ(describe(changedAreas(before, after, regions)), describe(c.areas)) << c.what;
    }
}
