/*
 * Draws the settings page: the oversampling pair, a grid of theme tiles with a miniature and a
 * name each, a bracket labelling that grid, and the theme-scope pair. Every tile's place comes
 * from the page's hit regions, so the art lies where clicks land. A built-in theme's tile shows a
 * small view of that theme and its word from themeWords. A user theme's tile shows a dashed
 * outline marked PNG and a name built from USER and its file number.
 */
#include "ArtElements.h"
#include "HitRegions.h"
#include "Pages.h"

namespace
{
using C = EditorCommand;

// The built-in themes' names on their tiles: each a colour word in another language and
// script. Only scripts that need no shaping are used, since the framework draws glyphs one by
// one; Hebrew, written right to left, is stored here in the order it is drawn.
struct ThemeWord
{
    const char* utf8;
    Face face;
    const char* meaning;
    float height = TextSize::label; // Hebrew letters stand lower than capitals of the same height
};

// Read by tile index for every theme row that is not a user row, so entry i must belong to theme
// row i.
const ThemeWord themeWords[] = {
    { "BASE", Face::bold, "base" },
    { "HELL", Face::bold, "German: light" },
    { "\xd0\x91\xd0\xa0\xd0\x9e\xd0\x9d\xd0\x97\xd0\x90", Face::bold, "Russian: bronze" },
    { "\xce\x9c\xce\xa0\xce\x9b\xce\x95", Face::bold, "Greek: blue" },
    // shin, het, vav, resh (black), drawn from the left as resh, vav, het, shin
    { "\xd7\xa8\xd7\x95\xd7\x97\xd7\xa9", Face::hebrew, "Hebrew: black", 16.0f },
    { "\xd4\xb1\xd5\x90\xd4\xbe\xd4\xb1\xd4\xb9", Face::armenian, "Armenian: silver" },
    { "RENKL\xc4\xb0", Face::bold, "Turkish: colourful" },
    { "\xe1\x83\x9c\xe1\x83\x90\xe1\x83\xaa\xe1\x83\xa0\xe1\x83\x98\xe1\x83\xa1\xe1\x83\xa4\xe1\x83\x94\xe1\x83\xa0"
      "\xe1\x83\x98",
      Face::georgian, "Georgian: grey" },
};

// A small view of a theme: its body, a tile and a row of circles.
void drawSwatch(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> area)
{
    auto& g = c.g();
    // The state is saved so the rounded clip ends at restoreState and does not clip what the page
    // draws next.
    g.saveState();
    juce::Path clip;
    clip.addRoundedRectangle(area, 4.0f);
    g.reduceClipRegion(clip);
    // A radial body is centred on the swatch and reaches its outer colour 10 units past the right
    // edge; otherwise the gradient runs from the swatch's top to its bottom.
    if (theme.radialBody)
        g.setGradientFill(juce::ColourGradient(theme.bodyInner, area.getCentreX(), area.getCentreY(), theme.bodyOuter,
                                               area.getRight() + 10.0f, area.getCentreY(), true));
    else
        g.setGradientFill(
            juce::ColourGradient(theme.bodyInner, 0.0f, area.getY(), theme.bodyOuter, 0.0f, area.getBottom(), false));
    g.fillRect(area);
    // A 6-unit header strip across the top and a 12-unit right column, echoing the full window's
    // frame.
    g.setColour(theme.header);
    g.fillRect(area.withHeight(6.0f));
    g.setColour(theme.rightColumn);
    g.fillRect(area.withLeft(area.getRight() - 12.0f));
    g.setColour(theme.tile);
    // Two small tiles, each with a 1-unit divider, then a row of four 7-unit circles 14 units
    // apart with a line through them.
    g.fillRoundedRectangle(area.getX() + 6.0f, area.getY() + 11.0f, 22.0f, 18.0f, 2.0f);
    g.fillRoundedRectangle(area.getX() + 32.0f, area.getY() + 11.0f, 22.0f, 18.0f, 2.0f);
    g.setColour(theme.divider);
    g.fillRect(area.getX() + 16.5f, area.getY() + 17.0f, 1.0f, 9.0f);
    g.fillRect(area.getX() + 42.5f, area.getY() + 17.0f, 1.0f, 9.0f);
    g.setColour(theme.ring);
    g.fillRect(area.getX() + 8.0f, area.getY() + 35.5f, 44.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        g.fillEllipse(area.getX() + 6.0f + (float) i * 14.0f, area.getY() + 32.0f, 7.0f, 7.0f);
    g.restoreState();
}

// The outline is inset half a unit, so the 1-unit stroke stays inside the area.
void drawUserSwatch(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> area)
{
    const float dashes[] = { 3.0f, 2.0f };
    juce::Path outline;
    outline.addRoundedRectangle(area.reduced(0.5f), 4.0f);
    juce::Path dashed;
    // The dashes alternate 3 units drawn with 2 units left empty.
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, outline, dashes, 2);
    c.g().setColour(theme.tileText.withAlpha(0.6f));
    c.g().fillPath(dashed);
    c.text("PNG", artFont(Face::regular, TextSize::smallest, 0.1f), theme.tileText, area, juce::Justification::centred);
}

// A label beside a group of tiles, joined to the group by a line from its right edge.
void drawGroupLabel(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> lastTile, const juce::String& label,
                    const juce::String& note)
{
    // The label starts 48 units right of the tile (14 + 34). The joining line begins 4 units right
    // of the tile and its width is bounds.x − tile right − 10, so it ends 6 units before where the
    // text was actually drawn.
    const float y = lastTile.getCentreY();
    const float x = lastTile.getRight() + 14.0f;
    const auto bounds =
        drawRowWord(c, theme, label, { x + 34.0f, y - 8.0f, 200.0f, 16.0f }, juce::Justification::centredLeft);
    c.g().setColour(theme.ring);
    c.g().fillRect(juce::Rectangle<float>(lastTile.getRight() + 4.0f, y - 0.5f,
                                          bounds.getX() - lastTile.getRight() - 10.0f, 1.0f));
    // The note is placed 4 units below the label's drawn text, and only when one is given.
    if (note.isNotEmpty())
        c.text(note, artFont(Face::regular, TextSize::smallest, 0.04f), theme.rowWord,
               { bounds.getX(), bounds.getBottom() + 4.0f, 300.0f, 11.0f }, juce::Justification::centredLeft);
}
} // namespace

void drawSettingsPage(Canvas& c, const ArtTheme& theme)
{
    const auto page = EditorPage::settings;

    // The names sit 24 units lower than the tile's top, at 18 units tall.
    const auto off = regionOf(C::oversamplingOff, page), x4 = regionOf(C::oversampling4x, page);
    for (const auto& [r, name] : { std::pair { off, "OFF" }, std::pair { x4, "4X" } })
    {
        drawTile(c, theme, r);
        drawTileName(c, theme, r.withY(r.getY() + 24.0f), name, 18.0f);
    }
    drawGroupLabel(c, theme, x4, "OVERSAMPLING", "4X: LESS ALIASING, ADDS LATENCY");

    const auto tiles = regionsOf(CommandRows::themes.commands, page);
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const auto r = tiles[i];
        drawTile(c, theme, r);
        // The swatch fills the tile's top with 12-unit margins; the name box starts 60 units down,
        // below it.
        const juce::Rectangle<float> swatch(r.getX() + 12.0f, r.getY() + 12.0f, r.getWidth() - 24.0f, 44.0f);
        const auto nameBox = juce::Rectangle<float>(r.getX() + 2.0f, r.getY() + 60.0f, r.getWidth() - 4.0f, 22.0f);
        // Theme rows, artThemes() and themeWords are all read by tile index, so the command row's
        // order must match the theme table's.
        const auto& row = themeRow((int) i);
        if (row.source != ThemeSource::user)
        {
            drawSwatch(c, artThemes()[i], swatch);
            const auto& word = themeWords[i];
            c.text(juce::String::fromUTF8(word.utf8), artFont(word.face, word.height, labelTracking), theme.tileText,
                   nameBox, juce::Justification::centred);
        }
        else
        {
            drawUserSwatch(c, theme, swatch);
            c.text("USER" + juce::String(row.userFile), artFont(Face::bold, TextSize::label, labelTracking),
                   theme.tileText, nameBox, juce::Justification::centred);
        }
    }

    // A bracket along the theme grid's right side leads to its label.
    const float bx = tiles.back().getRight() + 10.0f;
    // The bracket runs 10 units right of the last tile, from the first tile's top to the last
    // tile's bottom, 6 units in at each end.
    const float top = tiles.front().getY() + 6.0f, bottom = tiles.back().getBottom() - 6.0f;
    auto& g = c.g();
    g.setColour(theme.ring);
    g.fillRect(juce::Rectangle<float>(bx, top, 1.0f, bottom - top));
    g.fillRect(juce::Rectangle<float>(bx - 5.0f, top, 5.0f, 1.0f));
    // The bottom tick is drawn one unit higher so it stays inside the span.
    g.fillRect(juce::Rectangle<float>(bx - 5.0f, bottom - 1.0f, 5.0f, 1.0f));
    const float middle = (top + bottom) * 0.5f;
    g.fillRect(juce::Rectangle<float>(bx, middle - 0.5f, 10.0f, 1.0f));
    drawRowWord(c, theme, "THEMES", { bx + 16.0f, middle - 8.0f, 100.0f, 16.0f }, juce::Justification::centredLeft);

    // The scope pair is drawn like the oversampling pair but at the tile-name size, with its label
    // hanging off the GLOBAL tile.
    const auto instance = regionOf(C::themeScopeInstance, page), global = regionOf(C::themeScopeGlobal, page);
    for (const auto& [r, name] : { std::pair { instance, "INSTANCE" }, std::pair { global, "GLOBAL" } })
    {
        drawTile(c, theme, r);
        drawTileName(c, theme, r.withY(r.getY() + 24.0f), name, TextSize::tileName);
    }
    drawGroupLabel(c, theme, global, "THEME SCOPE", "INSTANCE: THIS PLUG-IN  GLOBAL: ALL OF THEM");
}
