/*
 * Draws the editor window's shared art onto a Canvas: the body gradient, the header with its name
 * block and page tabs, the right column with its meter panel and knob labels, tiles, the name
 * strip, ring rows, row words and traces. Positions come from the editor's layout tables and hit
 * regions, so the art lines up with where the running editor takes clicks. All text goes through
 * Canvas::text, and icons and traces go through strokeIcon or fillShape, which record the marks
 * the picture checks later measure. Plain fills go straight to the graphics context and are not
 * recorded.
 */
#include "ArtElements.h"

#include "Highlights.h"
#include "HitRegions.h"
#include "Icons.h"
#include "MeterArt.h"

namespace
{
constexpr float tabCorner = 9.0f;

// The page tab that a page belongs to, or -1 for none.
int tabOfPage(EditorPage page)
{
    // The credits page has no tab, so it falls through to -1 and the header shows no active tab.
    switch (page)
    {
        case EditorPage::main: return 0;
        case EditorPage::expert:
        case EditorPage::expertBlackScholes: return 1;
        case EditorPage::sidechain:
        case EditorPage::sidechainInactive: return 2;
        case EditorPage::settings: return 3;
        case EditorPage::credits: break;
    }
    return -1;
}

struct TabArt
{
    EditorCommand command;
    // Each tab's rectangle comes from its command's hit region on this page, whatever page is
    // being drawn.
    EditorPage pageWithTab; // a page whose table row for the command is this tab
    const char* caption;
    juce::Path (*icon)(juce::Rectangle<float>);
};

// The order matches tabOfPage's numbers, main 0 to settings 3, and drawHeader walks exactly these
// four entries.
const TabArt tabs[] = {
    { EditorCommand::mainPage, EditorPage::expert, "MAIN", Icons::risingCurve },
    { EditorCommand::expertPage, EditorPage::main, "EXPERT", Icons::flask },
    { EditorCommand::sideChainPage, EditorPage::main, "SIDECHAIN", Icons::chainLink },
    { EditorCommand::settingsPage, EditorPage::main, "SETTINGS", Icons::gear },
};

} // namespace

std::vector<juce::Rectangle<float>> regionsOf(const CommandRow& row, EditorPage page)
{
    // The hit regions are built once, on the first call, and then reused.
    static const auto regions = makeHitRegions();
    std::vector<juce::Rectangle<float>> out;
    // A position with no region on the page is skipped, so the result can be shorter than the row.
    for (int position = 0; position < row.size(); ++position)
        if (const HitRegion* r = findRegionOnPage(regions, page, row.at(position)))
            out.push_back(toFloat(*r));
    return out;
}

juce::Rectangle<float> regionOf(EditorCommand command, EditorPage page)
{
    // A missing region asserts in debug builds and yields an empty rectangle otherwise.
    const auto found = regionsOf({ command, command }, page);
    jassert(!found.empty());
    return found.empty() ? juce::Rectangle<float>() : found.front();
}

void drawBody(Canvas& c, const ArtTheme& theme)
{
    using namespace EditorLayout;
    auto& g = c.g();
    const float w = (float) windowWidth, h = (float) windowHeight;
    // The radial fill is centred at (290, 330) with a radius of 470 units. The linear fill runs
    // from the top edge to the bottom edge.
    if (theme.radialBody)
        g.setGradientFill(
            juce::ColourGradient(theme.bodyInner, 290.0f, 330.0f, theme.bodyOuter, 290.0f + 470.0f, 330.0f, true));
    else
        g.setGradientFill(juce::ColourGradient(theme.bodyInner, 0.0f, 0.0f, theme.bodyOuter, 0.0f, h, false));
    g.fillRect(0.0f, 0.0f, w, h);
}

void drawHeader(Canvas& c, const ArtTheme& theme, EditorPage page)
{
    auto& g = c.g();
    const auto header = toFloat(EditorLayout::headerArea);
    g.setColour(theme.header);
    g.fillRect(header);
    g.setColour(theme.header.darker(0.4f));
    // A one-unit darker line runs along the header's bottom edge.
    g.fillRect(header.getX(), header.getBottom() - 1.0f, header.getWidth(), 1.0f);

    // The product's name block: the mark in the accent colour, the name, a line beneath.
    strokeIcon(c, theme.accent, Icons::whorl({ 14.0f, 15.0f, 34.0f, 34.0f }), 2.0f);
    c.text("SINEWHORL", artFont(Face::extraBold, 22.0f, 0.04f), theme.productText, { 56.0f, 14.0f, 150.0f, 24.0f },
           juce::Justification::centredLeft);
    // withAlpha(1.0f) makes the colour opaque, as contrastRatio expects.
    c.text("STEREO DYNAMICS", artFont(Face::regular, TextSize::smallest, 0.18f), theme.productText.withAlpha(1.0f),
           { 57.0f, 38.0f, 150.0f, 12.0f }, juce::Justification::centredLeft);

    const int active = tabOfPage(page);
    for (int i = 0; i < 4; ++i)
    {
        const auto r = regionOf(tabs[i].command, tabs[i].pageWithTab);
        g.setColour(i == active ? theme.tabActive : theme.tab);
        g.fillRoundedRectangle(r, tabCorner);
        if (i == active)
        {
            g.setColour(theme.accent);
            // The accent bar is inset 22 units at each side, 2 units tall and 4 units above the
            // tab's bottom: a 100-unit tab gets a 56-unit bar.
            g.fillRoundedRectangle(r.getX() + 22.0f, r.getBottom() - 4.0f, r.getWidth() - 44.0f, 2.0f, 1.0f);
        }
        const juce::Rectangle<float> iconArea(r.getCentreX() - 10.0f, r.getY() + 6.0f, 20.0f, 20.0f);
        const auto icon = tabs[i].icon(iconArea);
        // The gear icon is filled, and every other icon is stroked at 1.5 units.
        if (tabs[i].icon == Icons::gear)
            c.fillShape(icon, theme.tabIcon);
        else
            strokeIcon(c, theme.tabIcon, icon, 1.5f);
        // The caption sits 29 units below the tab's top, under the 20-unit icon that starts 6
        // units down.
        c.text(tabs[i].caption, artFont(Face::regular, TextSize::smallest, 0.06f), theme.tabIcon,
               { r.getX(), r.getY() + 29.0f, r.getWidth(), 11.0f }, juce::Justification::centred);
    }
}

void drawRightColumn(Canvas& c, const ArtTheme& theme)
{
    using namespace EditorLayout;
    auto& g = c.g();
    const float left = (float) rightColumnLeft;
    g.setColour(theme.rightColumn);
    g.fillRect(left, 0.0f, (float) windowWidth - left, (float) windowHeight);
    g.setColour(theme.rightColumn.brighter(0.25f));
    g.fillRect(left, 0.0f, 1.0f, (float) windowHeight);

    drawMeterPanel(c, theme);

    const char* knobNames[] = { "IN", "MIX", "OUT" };
    int i = 0;
    for (const auto& label : knobLabelBoxes)
    {
        const auto box = toFloat(label.box);
        g.setColour(theme.labelBox);
        g.fillRoundedRectangle(box, 3.0f);
        // The tick rises from the box toward the knob's turning centre.
        const float x = (float) findKnobPlace(label.parameter)->x + (float) knobSize * 0.5f;
        g.setColour(theme.tick);
        g.fillRect(x - 0.5f, box.getY() - 6.0f, 1.0f, 6.0f);
        // The names are taken in the order in which knobLabelBoxes lists the boxes.
        c.text(knobNames[i++], artFont(Face::bold, TextSize::label, labelTracking), theme.labelBoxText, box,
               juce::Justification::centred);
    }
}

void drawTile(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region)
{
    // The border shares its corners' centres with the run-time outline, so the outline lies on it
    // all the way round.
    using namespace ArtShape;
    constexpr float corner = HighlightGeometry::tileCorner;
    auto& g = c.g();
    g.setColour(theme.tileBorder);
    g.fillRoundedRectangle(region.expanded(tileRim), corner + tileRim);
    const auto face = region.reduced(tileBezel);
    g.setColour(theme.tile);
    // Shrinking the face and its corner radius by the same tileBezel keeps the face's arcs on the
    // border's centres.
    g.fillRoundedRectangle(face, corner - tileBezel);
    g.setColour(theme.tileTopEdge);
    // A one-unit highlight along the face's top edge runs only between the corner arcs.
    g.fillRect(face.getX() + corner, face.getY(), face.getWidth() - 2.0f * corner, 1.0f);
}

void drawNameStrip(Canvas& c, const ArtTheme& theme)
{
    // A transparent strip colour means this theme draws no strip.
    if (theme.nameStrip.isTransparent())
        return;
    const auto strip = toFloat(EditorLayout::presetNameStrip);
    c.g().setColour(theme.nameStrip);
    // The strip is cut off where the right column begins.
    c.g().fillRect(strip.withRight((float) EditorLayout::rightColumnLeft));
}

void drawTileName(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region, const juce::String& name, float size)
{
    // The name's box is the region's top 30 units with its first 8 trimmed, so 22 units tall. The
    // note below starts at 30.
    c.text(name, artFont(Face::bold, size, labelTracking), theme.tileText,
           region.withHeight(30.0f).withTrimmedTop(8.0f), juce::Justification::centred);
}

void drawTileNote(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region, const juce::String& note)
{
    c.text(note, artFont(Face::regular, TextSize::smallest, 0.04f), theme.tileText,
           { region.getX(), region.getY() + 30.0f, region.getWidth(), 12.0f }, juce::Justification::centred);
}

void drawRingRow(Canvas& c, const ArtTheme& theme, const std::vector<juce::Rectangle<float>>& regions)
{
    auto& g = c.g();
    // The joining line is drawn only for two or more regions, from the first centre to the last at
    // the first centre's height.
    if (regions.size() > 1)
    {
        g.setColour(theme.ring);
        const float y = regions.front().getCentreY();
        g.fillRect(juce::Rectangle<float>(regions.front().getCentreX(), y - 0.5f,
                                          regions.back().getCentreX() - regions.front().getCentreX(), 1.0f));
    }
    for (const auto& r : regions)
    {
        const auto centre = r.getCentre();
        // The dot style draws only a filled dot and skips the ringed circle.
        if (theme.ringArt == RingArt::dot)
        {
            g.setColour(theme.ring);
            g.fillEllipse(
                juce::Rectangle<float>(ArtShape::dotRadius * 2.0f, ArtShape::dotRadius * 2.0f).withCentre(centre));
            continue;
        }
        const auto circle =
            juce::Rectangle<float>(ArtShape::ringRadius * 2.0f, ArtShape::ringRadius * 2.0f).withCentre(centre);
        g.setColour(theme.ringFill);
        g.fillEllipse(circle);
        g.setColour(theme.ring);
        g.drawEllipse(circle, Stroke::ring);
    }
}

juce::Rectangle<float> drawRowWord(Canvas& c, const ArtTheme& theme, const juce::String& word,
                                   juce::Rectangle<float> box, juce::Justification justification, float size)
{
    const auto font = artFont(Face::bold, size, labelTracking);
    if (theme.rowWordPlates)
    {
        // The plate is the word's width plus 10 by the size plus 6, placed in the box by the
        // justification. The word is then centred on it, and the text's cell bounds, not the
        // plate, are returned.
        const float width = font.getStringWidthFloat(word) + 10.0f;
        const auto plate = justification.appliedToRectangle(juce::Rectangle<float>(width, size + 6.0f), box);
        c.g().setColour(theme.tile);
        c.g().fillRoundedRectangle(plate, 3.0f);
        return c.text(word, font, theme.rowWord, plate, juce::Justification::centred);
    }
    return c.text(word, font, theme.rowWord, box, justification);
}

void drawTrace(Canvas& c, juce::Colour colour, const std::vector<float>& values, juce::Rectangle<float> area)
{
    // Fewer than two values give no line, so nothing is drawn.
    if (values.size() < 2)
        return;
    juce::Path p;
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Points are spaced evenly across the width: 5 values fall at 0, 25, 50, 75 and 100
        // percent. Values are clamped to -0.1 to 1.1, so the trace may run 10 percent past the
        // area.
        const float x = area.getX() + area.getWidth() * (float) i / (float) (values.size() - 1);
        const float y = area.getBottom() - area.getHeight() * juce::jlimit(-0.1f, 1.1f, values[i]);
        if (i == 0)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    strokeIcon(c, colour, p, Stroke::trace);
}

void strokeIcon(Canvas& c, juce::Colour colour, const juce::Path& path, float thickness)
{
    // Stroking through strokeShape records the line as a shape mark, with curved joins and rounded
    // ends.
    c.strokeShape(path, juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  colour);
}
