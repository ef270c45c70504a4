#include "EditorFixture.h"

#include "editor/Contrast.h"
#include "editor/EditorCommands.h"
#include "editor/HighlightStroke.h"
#include "editor/Highlights.h"
#include "editor/LevelHistory.h"
#include "editor/MeterMasks.h"
#include "presets/ThemeSetting.h"

#include <algorithm>
#include <cmath>

// What the window shows, measured on its renders for every built-in theme: the preset name, the
// outlines of the current choices, the meter column and the level history's scale.

namespace
{
using C = EditorCommand;
namespace P = ParameterNumber;
namespace R = CommandRows;
using E = EditorPage;

constexpr int firstTheme = firstThemeNumber;

// The number of the last theme with pictures of its own; the user's themes follow it.
int lastBuiltInTheme()
{
    int last = firstTheme;
    for (int index = 0; index < themeCount; ++index)
        if (themeRow(index).source != ThemeSource::user)
            last = firstThemeNumber + index;
    return last;
}

juce::uint32 pixel(const juce::Image& image, float x, float y)
{
    return image.getPixelAt((int) std::floor(x), (int) std::floor(y)).getARGB();
}

// The contrast of the preset name as a reader meets it: the text is the brightest half percent of
// the strip's pixels, the ground their median.
double presetNameContrast(const juce::Image& window)
{
    const auto strip = toRectangle(EditorLayout::presetNameStrip);
    std::vector<double> luminances;
    for (int y = strip.getY(); y < strip.getBottom(); ++y)
        for (int x = strip.getX(); x < strip.getRight(); ++x)
            luminances.push_back(relativeLuminance(window.getPixelAt(x, y).getARGB()));
    std::sort(luminances.begin(), luminances.end());
    constexpr double textShare = 0.005;
    const auto textCount = std::max<size_t>(1, (size_t) ((double) luminances.size() * textShare));
    double text = 0.0;
    for (size_t i = luminances.size() - textCount; i < luminances.size(); ++i)
        text += luminances[i];
    return luminanceContrast(text / (double) textCount, luminances[luminances.size() / 2]);
}

// Where an outline is lost: the crossings of its stroke, on its straight parts (the corners are
// smoothed over their whole width), at which the window with the outline differs from the window
// without it by less than the least contrast over the least width.
int lostCrossings(const juce::Image& with, const juce::Image& without, const HitRegion& region, int tileThickness,
                  juce::String& where)
{
    constexpr float spacing = 1.0f;
    const auto stroke = highlightStroke(region, tileThickness, spacing, true);
    const auto offsets = offsetsAcross(stroke.thickness);
    int lost = 0;
    std::vector<double> contrasts(offsets.size());
    for (const auto& c : stroke.crossings)
    {
        for (size_t k = 0; k < offsets.size(); ++k)
        {
            const float x = c.x + offsets[k] * c.acrossX, y = c.y + offsets[k] * c.acrossY;
            contrasts[k] = wcagContrast(pixel(with, x, y), pixel(without, x, y));
        }
        if (!standsOutAcross(contrasts, stroke.thickness))
        {
            if (lost++ == 0)
                where = juce::String(c.x, 1) + ", " + juce::String(c.y, 1);
        }
    }
    return lost;
}

// Rows of commands of which at most one is outlined at a time, as a page offers them; a row of a
// single command is a switch, outlined when on.
struct PageGroups
{
    EditorPage page;
    std::vector<CommandRow> groups;
};

const PageGroups pagesWithOutlines[] = {
    { E::main, { R::algorithms.commands, R::attack, R::release, R::routing.commands, R::presets.commands } },
    { E::sidechain,
      { R::sideChainModes.commands,
        { C::toggleExtSideChain, C::toggleExtSideChain },
        { C::toggleScEqToMain, C::toggleScEqToMain } } },
    { E::sidechainInactive, { R::sideChainModes.commands, { C::toggleScEqToMain, C::toggleScEqToMain } } },
    { E::settings, { R::oversampling.commands, R::themeScopes } },
};
} // namespace

// The white name must read on every theme's strip (4.5 : 1, WCAG's least for text).
TEST_F(EditorTest, ThePresetNameReadsOnEveryTheme)
{
    storeSetting(themeScopeSettingKey, "instance");
    setParameter(P::algorithm, 6.0f);
    setParameter(P::preset, 3.0f);
    auto editor = openEditor();
    for (int theme = firstTheme; theme <= lastBuiltInTheme(); ++theme)
    {
        setParameter(P::theme, (float) theme);
        EXPECT_GE(presetNameContrast(renderEditor(*editor)), 4.5) << "theme " << theme;
    }
}

// Every outline, on every page it can appear on and in the look of every theme, changes the pixels
// it covers by 3 : 1 (WCAG's least for marks that are not text) over a band at least two units
// wide all the way along it: measured between the window with the outline and without it.
TEST_F(EditorTest, EveryOutlineStandsOutFromTheArtUnderIt)
{
    storeSetting(themeScopeSettingKey, "instance");
    setParameter(P::algorithm, 1.0f);
    processor->editorLink().publishSideChainActive(true);
    auto editor = openEditor();
    const auto regions = makeHitRegions();

    const auto check = [&](EditorCommand command, const juce::Image& with, const juce::Image& without, int themeIndex)
    {
        juce::String where;
        const auto look = highlightLookForTheme(themeIndex);
        const int lost =
            lostCrossings(with, without, *findRegionOfCommand(regions, command), look.tileThickness, where);
        EXPECT_EQ(lost, 0) << "theme " << themeIndex + firstThemeNumber << ", " << editor->getPage()
                           << ": the outline of " << command << " is lost near " << where;
    };

    // Clicks a command and renders the window it leaves.
    const auto clicked = [&](EditorCommand command)
    {
        editor->handleCommand(command);
        return renderEditor(*editor);
    };

    for (int theme = firstTheme; theme <= lastBuiltInTheme() + 1; ++theme) // and a user's theme without a picture
    {
        setParameter(P::theme, (float) theme);
        for (const auto& page : pagesWithOutlines)
        {
            processor->editorLink().publishSideChainActive(page.page != E::sidechainInactive);
            editor->showPage(page.page);
            for (const auto& group : page.groups)
            {
                if (group.size() == 1)
                {
                    // A switch: on, then off again.
                    const auto on = clicked(group.first);
                    check(group.first, on, clicked(group.first), theme - firstThemeNumber);
                    continue;
                }
                // Each command against the window after its neighbour's click.
                std::vector<juce::Image> windows;
                for (int position = 0; position < group.size(); ++position)
                    windows.push_back(clicked(group.at(position)));
                for (int position = 0; position < group.size(); ++position)
                {
                    const size_t i = (size_t) position;
                    check(group.at(position), windows[i], windows[(i + 1) % windows.size()], theme - firstThemeNumber);
                }
                editor->handleCommand(group.first); // the Black-Scholes tile would hide the time circles
            }
        }
        editor->showPage(E::main);
    }

    // A theme tile is outlined only in its own theme's look, when it is the theme in use.
    editor->showPage(E::settings);
    const auto& themeTiles = R::themes.commands;
    std::vector<juce::Image> windows;
    for (int position = 0; position < themeTiles.size(); ++position)
        windows.push_back(clicked(themeTiles.at(position)));
    for (int position = 0; position < themeTiles.size(); ++position)
    {
        const size_t i = (size_t) position;
        check(themeTiles.at(position), windows[i], windows[(i + 1) % windows.size()], position);
    }
}

// Wherever a mask covers a window pixel whole, the pixel is black: nothing of the meter art shows
// outside what the levels light, and with every mask closed the whole meter area is black, its
// fractional right edge included.
TEST_F(EditorTest, NoMeterArtShowsWhereTheMasksCover)
{
    using namespace EditorLayout;
    storeSetting(themeScopeSettingKey, "instance");
    auto editor = openEditor();
    const juce::Rectangle<int> meterPixels { (int) meterArea.x, (int) meterArea.y,
                                             (int) std::ceil(meterArea.x + meterArea.w) - (int) meterArea.x,
                                             (int) meterArea.h };

    const struct
    {
        const char* what;
        MeterPeaks peaks;
        bool closed;
    } cases[] = {
        { "silence", { 0, 0, 0, 0, 0, 0 }, true },
        { "beyond the scales", { 2.0f, 1.5f, 3.0f, 1.1f, 40.0f, 30.0f }, false },
        { "uneven levels", { 0.5f, 0.99f, 0.25f, 0.013f, 12.0f, 2.7f }, false },
        { "levels between pixels", { 0.3333f, 0.7071f, 0.1f, 0.9f, 3.3f, 17.77f }, false },
    };

    const auto blackWhereCovered =
        [&](const juce::Image& window, const MeterMasks& masks, bool closed, const std::string& what)
    {
        for (int y = meterPixels.getY(); y < meterPixels.getBottom(); ++y)
            for (int x = meterPixels.getX(); x < meterPixels.getRight(); ++x)
            {
                // A pixel is covered whole when the masks reaching over all its rows span its width.
                std::vector<std::pair<float, float>> spans;
                for (int i = 0; i < masks.count; ++i)
                {
                    const auto& r = masks.rects[(size_t) i];
                    if (r.y <= (float) y && r.y + r.h >= (float) (y + 1))
                        spans.push_back({ r.x, r.x + r.w });
                }
                std::sort(spans.begin(), spans.end());
                float reached = (float) x;
                for (const auto& [from, to] : spans)
                    if (from <= reached + 1.0e-4f)
                        reached = std::max(reached, to);
                const bool covered = reached >= (float) (x + 1) - 1.0e-4f;
                if (covered || closed)
                {
                    ASSERT_EQ(window.getPixelAt(x, y).getARGB() & 0xffffffu, 0u) << what << " at " << x << ", " << y;
                }
            }
    };

    for (int theme = firstTheme; theme <= lastBuiltInTheme(); ++theme)
    {
        setParameter(P::theme, (float) theme);
        for (const auto page : { E::main, E::expert })
        {
            editor->showPage(page);
            for (const auto& c : cases)
            {
                for (size_t slot = 0; slot < c.peaks.size(); ++slot)
                    processor->editorLink().meters().publishPeak((int) slot, c.peaks[slot]);
                editor->timerCallback(); // the window reads the peaks at its timer's tick
                const auto what =
                    "theme " + std::to_string(theme) + ", page " + std::to_string(pageIndex(page)) + ", " + c.what;
                blackWhereCovered(renderEditor(*editor), meterMasks(true, c.peaks), c.closed, what);
            }
            if (!editor->areMetersShown())
                editor->toggleMeters();
            editor->toggleMeters();
            blackWhereCovered(renderEditor(*editor), meterMasks(false, {}), true, "meters off");
            editor->toggleMeters();
        }
    }
}

// The level history's traces never reach its scale, however loud the signal and deep the
// reduction: right of the newest point the window shows the picture as it is.
TEST_F(EditorTest, TheLevelHistoryNeverCoversItsScale)
{
    const auto panel = toRectangle(EditorLayout::levelHistoryPanel);
    const int scaleLeft = panel.getX() + (int) std::ceil(lastHistoryX()) + 1;
    const juce::Rectangle<int> scale { scaleLeft, panel.getY(), EditorLayout::rightColumnLeft - scaleLeft,
                                       panel.getHeight() };
    // The display's own threshold line runs to its right edge, through the scale's first units.
    const auto thresholdRow = panel.getY() + (int) std::floor(levelY(thresholdLevel()));
    const std::vector<juce::Rectangle<int>> outside {
        { 0, 0, scale.getX(), EditorLayout::windowHeight },
        { scale.getRight(), 0, EditorLayout::windowWidth, EditorLayout::windowHeight },
        { 0, 0, EditorLayout::windowWidth, scale.getY() },
        { 0, scale.getBottom(), EditorLayout::windowWidth, EditorLayout::windowHeight },
        { 0, thresholdRow - 1, EditorLayout::windowWidth, 3 }
    };

    SteppedTone tone(*processor);
    setParameter(P::inputGain, 12.0f); // loud enough to reach the top of the display
    auto editor = openEditor();
    for (const auto algorithmTile : { C::firstAlgorithm, C::lastAlgorithm })
    {
        editor->handleCommand(algorithmTile);
        editor->handleCommand(C::expertPage);
        const auto picture = asWindow(resourcePicture(pagePictureNames[editor->getPage()]));
        for (size_t repaint = 0; repaint <= LevelHistory::length; ++repaint)
        {
            tone.runOneRepaint();
            editor->timerCallback();
            const auto window = renderEditor(*editor);
            ASSERT_LT(meanDifference(window, picture, outside), 0.01) << editor->getPage() << ", repaint " << repaint;
        }
        // The traces did cover the display left of the scale.
        const juce::Rectangle<int> display { panel.getX(), panel.getY(), scale.getX() - panel.getX(),
                                             panel.getHeight() };
        const std::vector<juce::Rectangle<int>> outsideDisplay { { 0, 0, display.getX(), 640 },
                                                                 { display.getRight(), 0, 680, 640 },
                                                                 { 0, 0, 680, display.getY() },
                                                                 { 0, display.getBottom(), 680, 640 } };
        EXPECT_GT(meanDifference(renderEditor(*editor), picture, outsideDisplay), 5.0);
    }
}
