#include "EditorFixture.h"

#include "editor/DisplayFont.h"
#include "editor/EditorCommands.h"
#include "editor/PresetChoice.h"
#include "presets/PresetFile.h"

#include <algorithm>
#include <cmath>

namespace
{
using C = EditorCommand;
namespace P = ParameterNumber;
namespace R = CommandRows;
using E = EditorPage;

// The held peaks the processor publishes, by slot.
void publishPeaks(Processor& processor, std::initializer_list<float> peaks)
{
    int slot = 0;
    for (float peak : peaks)
        processor.editorLink().meters().publishPeak(slot++, peak);
}

// The whole pixel columns of meter bar k, away from its fractional edges.
juce::Range<int> barColumns(int bar)
{
    const float left = EditorLayout::meterArea.x + (float) bar * EditorLayout::meterBarWidth;
    return { (int) std::ceil(left) + 1, (int) std::floor(left + EditorLayout::meterBarWidth) - 1 };
}

double blackShare(const juce::Image& image, juce::Rectangle<int> area)
{
    int black = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if ((image.getPixelAt(x, y).getARGB() & 0xffffffu) == 0)
                ++black;
    return (double) black / (double) (area.getWidth() * area.getHeight());
}

// The mean difference per colour channel over `area`, leaving out the pixels in `excluded`.
double differenceIn(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area,
                    const std::vector<juce::Rectangle<int>>& excluded = {})
{
    double sum = 0.0;
    long count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            if (std::any_of(excluded.begin(), excluded.end(), [x, y](const auto& r) { return r.contains(x, y); }))
                continue;
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen()) +
                   std::abs(p.getBlue() - q.getBlue());
            ++count;
        }
    return count > 0 ? sum / (3.0 * (double) count) : 0.0;
}

// Rows [top, bottom) of a bar's whole columns.
juce::Rectangle<int> barRows(int bar, int top, int bottom)
{
    const auto columns = barColumns(bar);
    return { columns.getStart(), top, columns.getLength(), bottom - top };
}

bool near(juce::Colour actual, juce::uint32 expected, int tolerance)
{
    const juce::Colour e(expected);
    return std::abs(actual.getRed() - e.getRed()) <= tolerance &&
           std::abs(actual.getGreen() - e.getGreen()) <= tolerance &&
           std::abs(actual.getBlue() - e.getBlue()) <= tolerance;
}

// The middle of a region's top edge, `inward` pixels below it.
juce::Point<int> topEdgeOf(EditorCommand command, int inward = 0)
{
    const auto regions = makeHitRegions();
    const auto* region = findRegionOfCommand(regions, command);
    if (region == nullptr)
        throw std::logic_error("no region of command " + std::to_string(commandNumber(command)));
    return { region->bounds().centreX(), region->y + inward };
}

// The main page as the preset name would show `text` over the picture.
juce::Image mainPageWithName(const juce::String& text)
{
    auto window = asWindow(resourcePicture("main.png"));
    juce::Graphics g(window);
    g.setColour(juce::Colours::white);
    g.setFont(getDisplayFont().withHeight(20.0f));
    g.drawText(text, toRectangle(EditorLayout::presetNameStrip), juce::Justification::centredTop, true);
    return window;
}
} // namespace

// The meter column's art is full scale; black masks hide what lies above the levels and below
// the reductions.
TEST_F(EditorTest, MetersMaskTheArtByTheHeldPeaks)
{
    auto editor = openEditor();
    const auto picture = asWindow(resourcePicture("main.png"));

    // input L, input R, output L, output R, reduction L (dB), reduction R (dB)
    // The window shows the peaks it read at the last tick of its timer.
    publishPeaks(*processor, { 0.5f, 1.0f, 0.25f, 0.0f, 12.0f, 30.0f });
    editor->timerCallback();
    const auto window = renderEditor(*editor);

    const struct
    {
        int bar;
        int maskTop;
        int maskBottom; // the art shows below (levels) or above (reductions) the mask
    } bars[] = {
        { MeterBar::inputLeft, 20, 142 },      { MeterBar::inputRight, 20, 20 },
        { MeterBar::outputLeft, 20, 203 },     { MeterBar::outputRight, 20, 264 },
        { MeterBar::reductionLeft, 142, 264 }, { MeterBar::reductionRight, 264, 264 },
    };
    for (const auto& b : bars)
    {
        SCOPED_TRACE("bar " + std::to_string(b.bar));
        if (b.maskBottom > b.maskTop)
        {
            EXPECT_EQ(blackShare(window, barRows(b.bar, b.maskTop + 1, b.maskBottom - 1)), 1.0);
        }
        const auto artAbove = barRows(b.bar, 21, b.maskTop - 1);
        const auto artBelow = barRows(b.bar, b.maskBottom + 1, 263);
        for (const auto& art : { artAbove, artBelow })
            if (art.getHeight() > 0)
            {
                EXPECT_LT(differenceIn(window, picture, art), 0.5);
                EXPECT_LT(blackShare(picture, art), 0.5) << "the art there is not black itself";
            }
    }

    // Silence masks every bar whole, with no line of the art left where two bars meet.
    const juce::Rectangle<int> column { 593, 21, 62, 242 };
    publishPeaks(*processor, { 0, 0, 0, 0, 0, 0 });
    editor->timerCallback();
    EXPECT_EQ(blackShare(renderEditor(*editor), column), 1.0) << "silence";

    publishPeaks(*processor, { 0.5f, 1.0f, 0.25f, 0.0f, 12.0f, 30.0f });
    clickAt(*editor, 600, 100);
    EXPECT_EQ(blackShare(renderEditor(*editor), column), 1.0) << "meters off";
}

// The current algorithm, attack, release, feedback switch and preset are outlined, tiles in the
// theme's colour and rings in white; the Black-Scholes tile has no time rings.
TEST_F(EditorTest, CurrentChoicesAreOutlinedInTheThemesColour)
{
    storeSetting(themeScopeSettingKey, "instance");
    setParameter(P::algorithm, 6.0f);
    setParameter(P::attackTime, 12.0f);
    setParameter(P::releaseTime, 120.0f);
    setParameter(P::allowFeedback, 0.0f);
    setParameter(P::preset, 3.0f);
    auto editor = openEditor();
    const auto picture = asWindow(resourcePicture("main.png"));
    auto window = renderEditor(*editor);

    const auto yellow = 0xffffff00u, white = 0xffffffffu;
    const auto tile = topEdgeOf(R::algorithms.commandOf(Algorithm::analog));
    EXPECT_TRUE(near(window.getPixelAt(tile.x, tile.y), yellow, 30)) << window.getPixelAt(tile.x, tile.y).toString();
    const auto otherTile = topEdgeOf(C::firstAlgorithm);
    EXPECT_TRUE(
        near(window.getPixelAt(otherTile.x, otherTile.y), picture.getPixelAt(otherTile.x, otherTile.y).getARGB(), 3));

    for (const auto ring : { R::attack.at(1), R::release.at(5), C::feedForward, R::presets.commandOf(3) })
    {
        const auto top = topEdgeOf(ring, 4);
        EXPECT_TRUE(near(window.getPixelAt(top.x, top.y), white, 20)) << "ring of " << ring;
    }
    for (const auto ring : { C::firstAttack, C::lastRelease, C::feedback, C::firstPreset })
    {
        const auto top = topEdgeOf(ring, 4);
        EXPECT_TRUE(near(window.getPixelAt(top.x, top.y), picture.getPixelAt(top.x, top.y).getARGB(), 3))
            << "ring of " << ring << " is not outlined";
    }

    setParameter(P::algorithm, (float) Algorithm::blackScholes);
    window = renderEditor(*editor);
    const auto attack = topEdgeOf(R::attack.at(1), 4);
    EXPECT_TRUE(near(window.getPixelAt(attack.x, attack.y), picture.getPixelAt(attack.x, attack.y).getARGB(), 3));
    const auto blackScholes = topEdgeOf(C::lastAlgorithm);
    EXPECT_TRUE(near(window.getPixelAt(blackScholes.x, blackScholes.y), yellow, 30));
    const auto preset = topEdgeOf(R::presets.commandOf(3), 4);
    EXPECT_TRUE(near(window.getPixelAt(preset.x, preset.y), white, 20));
}

// In the global scope the settings page outlines the stored theme and GLOBAL, in that theme's
// colour and thickness, whatever the instance's "Theme" holds.
TEST_F(EditorTest, SettingsOutlinesFollowTheThemeInUse)
{
    storeSetting(themeSettingKey, "7");
    setParameter(P::theme, 2.0f);
    auto editor = openEditor();
    editor->showPage(E::settings);
    const auto window = renderEditor(*editor);

    const auto cyan = 0xff00ffffu;
    for (const auto command : { C::themeScopeGlobal, R::themes.commandOf(7), C::oversampling4x })
        for (int inward : { 0, 4 }) // a thick outline, 10 pixels across
        {
            const auto point = topEdgeOf(command, inward);
            EXPECT_TRUE(near(window.getPixelAt(point.x, point.y), cyan, 30))
                << command << ", " << inward << " below its edge: " << window.getPixelAt(point.x, point.y).toString();
        }

    const auto picture = asWindow(resourcePicture("settings.png"));
    for (const auto command : { R::themes.commandOf(2), C::themeScopeInstance, C::oversamplingOff })
    {
        const auto point = topEdgeOf(command);
        EXPECT_TRUE(near(window.getPixelAt(point.x, point.y), picture.getPixelAt(point.x, point.y).getARGB(), 3))
            << command << " is not outlined";
    }
}

TEST_F(EditorTest, ThePresetNameShowsUnderTheMainPage)
{
    const auto strip = toRectangle(EditorLayout::presetNameStrip);
    const auto presets = loadPresets();
    const auto* analog3 = findPreset(presets, 6, 3);
    ASSERT_NE(analog3, nullptr);

    auto editor = openEditor();
    const struct
    {
        float algorithm;
        float preset;
        juce::String shown;
    } cases[] = {
        { 1.0f, 0.0f, "CUSTOM" },
        { 6.0f, 3.0f, analog3->description },
        { 9.0f, 3.0f, "Unknown Preset" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown.toStdString());
        setParameter(P::algorithm, c.algorithm);
        setParameter(P::preset, c.preset);
        const auto window = renderEditor(*editor);
        EXPECT_LT(differenceIn(window, mainPageWithName(c.shown), strip), 0.3);
        EXPECT_GT(differenceIn(window, mainPageWithName(c.shown == "CUSTOM" ? "Unknown Preset" : "CUSTOM"), strip),
                  1.0);
    }

    // Every other page shows its own art there, wherever no knob, outline or level history covers
    // it.
    for (const auto page : allEditorPages)
    {
        if (page == E::main)
            continue;
        SCOPED_TRACE(pagePictureNames[page]);
        processor->editorLink().publishSideChainActive(page == E::sidechain); // the page follows the input
        editor->showPage(page);
        const auto window = renderEditor(*editor);
        const auto ownArt = asWindow(resourcePicture(pagePictureNames[page]));
        EXPECT_LT(differenceIn(window, ownArt, strip, areasOverThePicture(*editor)), 0.5) << "no name here";
    }
}

// A window moved to a screen of twice the pixel density shows its picture as sharp as a window
// opened there: nothing kept from painting for the first screen is shown on the second.
TEST_F(EditorTest, TheBackgroundFollowsTheDisplayScale)
{
    constexpr int hiDpi = 2;
    auto moved = openEditor();
    moved->createComponentSnapshot(moved->getLocalBounds(), true, 1.0f);
    const auto afterTheMove = moved->createComponentSnapshot(moved->getLocalBounds(), true, (float) hiDpi);
    moved.reset();

    auto fresh = openEditor();
    const auto openedThere = fresh->createComponentSnapshot(fresh->getLocalBounds(), true, (float) hiDpi);

    ASSERT_EQ(afterTheMove.getBounds(), openedThere.getBounds());
    EXPECT_EQ(afterTheMove.getWidth(), EditorLayout::windowWidth * hiDpi);
    EXPECT_LT(meanDifference(afterTheMove, openedThere, {}), 0.01);
}
