/*
 * Draws the side-chain page in both its states. There is a tile for each detector equaliser mode,
 * with that mode's response curve, plus the EXT and MAIN tiles. A chain icon and caption show
 * whether an input is connected, and a label is drawn for the side-chain gain knob. Tile places
 * come from the page's hit regions, except EXT, which is drawn at fixed coordinates.
 */
#include "ArtElements.h"
#include "CurveTraces.h"
#include "HitRegions.h"
#include "Icons.h"
#include "Pages.h"

namespace
{
using C = EditorCommand;

// The response is sampled at 64 points and plotted on a scale running from −30 dB at the bottom to
// +12 dB at the top.
constexpr int responsePoints = 64;
constexpr float responseTopDb = 12.0f;
constexpr float responseBottomDb = -30.0f;
// The 0 dB line is a faint guide: the response crosses it and must stand out where it does.
constexpr float zeroLineAlpha = 0.3f;

// What each equaliser setting does to the detector, by "Side Chain Mode".
const char* const settingNames[] = { "FLAT",    "HIGH +4", "LOW +4", "HIGH +8",  "LOW +8",
                                     "BAND 1K", "CUT 200", "CUT 1K", "PEAK 100", "PEAK 6K" };

void drawResponseTile(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> r, int mode)
{
    drawTile(c, theme, r);
    // settingNames is indexed by mode, so mode must stay below its 10 entries.
    drawTileName(c, theme, r, settingNames[mode], TextSize::label);

    // The curve area keeps 10-unit side margins and starts 36 units down, clearing the name, with
    // 10 units left below it.
    const juce::Rectangle<float> area(r.getX() + 10.0f, r.getY() + 36.0f, r.getWidth() - 20.0f, r.getHeight() - 46.0f);
    // The 0 dB line sits 30/42 of the way up the area: (0 − (−30)) / (12 − (−30)) ≈ 0.71.
    const float zero =
        area.getBottom() - (0.0f - responseBottomDb) / (responseTopDb - responseBottomDb) * area.getHeight();
    c.g().setColour(theme.divider.withAlpha(zeroLineAlpha));
    c.g().fillRect(juce::Rectangle<float>(area.getX(), zero - 0.5f, area.getWidth(), 1.0f));

    auto db = sideChainResponseDb(mode, responsePoints);
    std::vector<float> values(db.size());
    // Maps −30 dB to 0 and +12 dB to 1; for example, +4 dB gives 34/42 ≈ 0.81. Values outside the
    // range are passed on below 0 or above 1.
    for (size_t i = 0; i < db.size(); ++i)
        values[i] = (db[i] - responseBottomDb) / (responseTopDb - responseBottomDb);
    drawTrace(c, theme.trace, values, area);
}
} // namespace

void drawSideChainPage(Canvas& c, const ArtTheme& theme, bool inputActive)
{
    const auto page = inputActive ? EditorPage::sidechain : EditorPage::sidechainInactive;
    const auto tiles = regionsOf(CommandRows::sideChainModes.commands, page);
    // Each tile's index is its mode, so the command row's order decides which curve each tile
    // shows.
    for (size_t mode = 0; mode < tiles.size(); ++mode)
        drawResponseTile(c, theme, tiles[mode], (int) mode);

    drawRowWord(c, theme, "DETECTOR EQUALISER", { tiles.front().getX(), 96.0f, 300.0f, 16.0f },
                juce::Justification::centredLeft);

    // EXT stands at its place on both pages; without a side-chain input it cannot be chosen.
    const auto ext = juce::Rectangle<float>(25.0f, 320.0f, 99.0f, 92.0f);
    drawTile(c, theme, ext);
    drawTileName(c, theme, ext, "EXT", 16.0f);
    // Only the note differs between the two states; the tile and its name are drawn the same.
    drawTileNote(c, theme, ext.translated(0.0f, 10.0f), inputActive ? "KEY INPUT" : "NO INPUT");

    const auto main = regionOf(C::toggleScEqToMain, page);
    drawTile(c, theme, main);
    drawTileName(c, theme, main, "MAIN", 16.0f);
    drawTileNote(c, theme, main.translated(0.0f, 10.0f), "EQ ON SIGNAL");

    const juce::Rectangle<float> chainArea(ext.getRight() + 14.0f, ext.getCentreY() - 18.0f, 42.0f, 36.0f);
    if (inputActive)
    {
        strokeIcon(c, theme.rowWord, Icons::chainLink(chainArea), 1.75f);
        drawRowWord(c, theme, "INPUT CONNECTED", { chainArea.getRight() + 8.0f, chainArea.getY(), 200.0f, 36.0f },
                    juce::Justification::centredLeft, TextSize::caption);
    }
    else
    {
        strokeIcon(c, theme.rowWord, Icons::brokenChain(chainArea), 1.75f);
        drawRowWord(c, theme, "NO SIDE-CHAIN INPUT", { chainArea.getRight() + 8.0f, chainArea.getY(), 200.0f, 36.0f },
                    juce::Justification::centredLeft, TextSize::caption);
    }

    // The gain knob's label, its line stopping at the knob's edge.
    const auto knob = toFloat(findKnobPlace(ParameterNumber::sideChainGain)->bounds());
    // The label box ends 30 units short of the knob and is right-justified. The line then runs
    // from 8 units past the drawn text to 2 units before the knob's edge.
    const auto label =
        drawRowWord(c, theme, "SIDE CHAIN GAIN", { 200.0f, knob.getCentreY() - 8.0f, knob.getX() - 230.0f, 16.0f },
                    juce::Justification::centredRight);
    c.g().setColour(theme.ring);
    c.g().fillRect(juce::Rectangle<float>(label.getRight() + 8.0f, knob.getCentreY() - 0.5f,
                                          knob.getX() - 2.0f - label.getRight() - 8.0f, 1.0f));
}
