#pragma once

#include "ArtCanvas.h"
#include "ArtTheme.h"
#include "EditorCommands.h"
#include "EditorLayout.h"

// The elements every page shares, and the small pieces the pages are built from.
namespace Stroke
{
constexpr float ring = 1.5f;
constexpr float divider = 1.0f;
constexpr float icon = 1.25f;
constexpr float trace = 1.5f;
} // namespace Stroke

// Font heights in window units. JetBrains Mono's capitals stand 0.55 of its height, so the
// smallest text's capitals are a little over 7 units tall.
namespace TextSize
{
constexpr float smallest = 13.0f;
constexpr float caption = 13.0f;
constexpr float label = 13.0f;
constexpr float tileName = 14.0f;
} // namespace TextSize

// The shapes under the run-time outlines: a tile's border reaches `tileRim` outside its region and
// `tileBezel` inside, half a unit beyond a thin outline on either side, so the whole of it and a
// good part of a thick one lie on the border; a circle's fill reaches well past the inner edge of
// the white ring outline.
namespace ArtShape
{
constexpr float tileRim = 1.5f;
constexpr float tileBezel = 1.5f;
constexpr float ringRadius = 13.0f;
constexpr float dotRadius = 12.5f;
} // namespace ArtShape

constexpr float labelTracking = 0.08f;

// The ground of the level-history display's panel on the expert pages.
const juce::Colour levelHistoryGround { 0xff0b0d10 };

void drawBody(Canvas& c, const ArtTheme& theme);
void drawHeader(Canvas& c, const ArtTheme& theme, EditorPage page);
void drawRightColumn(Canvas& c, const ArtTheme& theme);

// The ground of the preset name under the main page, where the theme gives it one.
void drawNameStrip(Canvas& c, const ArtTheme& theme);

// A tile in its region: its border, reaching a little outside, and its face.
void drawTile(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region);

// A tile's name centred in the band at the top of the tile.
void drawTileName(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region, const juce::String& name,
                  float size = TextSize::tileName);

// A small line of text under the tile's name.
void drawTileNote(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region, const juce::String& note);

// A row of circles joined by a line, one per region.
void drawRingRow(Canvas& c, const ArtTheme& theme, const std::vector<juce::Rectangle<float>>& regions);

// A label in capitals, on a plate where the theme wants one.
juce::Rectangle<float> drawRowWord(Canvas& c, const ArtTheme& theme, const juce::String& word,
                                   juce::Rectangle<float> box, juce::Justification justification,
                                   float size = TextSize::label);

// A traced curve of values 0..1 (bottom to top) across an area.
void drawTrace(Canvas& c, juce::Colour colour, const std::vector<float>& values, juce::Rectangle<float> area);

// A stroked line drawing.
void strokeIcon(Canvas& c, juce::Colour colour, const juce::Path& path, float thickness = Stroke::icon);

// The regions of a row of commands on a page, in command order.
std::vector<juce::Rectangle<float>> regionsOf(const CommandRow& row, EditorPage page);
juce::Rectangle<float> regionOf(EditorCommand command, EditorPage page);
