#include "ArtElements.h"

#include "HitRegions.h"
#include "Icons.h"

namespace
{
constexpr float tileCorner = 6.0f;
constexpr float ringRadius = 12.0f;
constexpr float dotRadius = 11.0f;
constexpr float tabCorner = 9.0f;

const juce::Colour ledRed { 0xffff3b30 };
const juce::Colour ledOrange { 0xffff9500 };
const juce::Colour ledBlue { 0xff8fd3ff };
const juce::Colour ledWhite { 0xfff2f2f2 };
const juce::Colour barPink { 0xffff4f8b };
const juce::Colour barTurquoise { 0xff2ec4b6 };

constexpr int ledRows = 23;

// The page tab that a page belongs to, or -1 for none.
int tabOfPage(EditorPage page)
{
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
    EditorPage pageWithTab; // a page whose table row for the command is this tab
    const char* caption;
    juce::Path (*icon)(juce::Rectangle<float>);
};

const TabArt tabs[] = {
    { EditorCommand::mainPage, EditorPage::expert, "MAIN", Icons::risingCurve },
    { EditorCommand::expertPage, EditorPage::main, "EXPERT", Icons::flask },
    { EditorCommand::sideChainPage, EditorPage::main, "SIDECHAIN", Icons::chainLink },
    { EditorCommand::settingsPage, EditorPage::main, "SETTINGS", Icons::gear },
};

void drawLeds(Canvas& c, const ArtTheme& theme)
{
    using namespace EditorLayout;
    const float ledHeight = (meterArea.h - (float) (ledRows - 1)) / (float) ledRows;
    for (int k = 0; k < meterBarCount; ++k)
    {
        // A one-unit gap between columns; the outer columns reach the area's edges.
        const float left = meterArea.x + (float) k * meterBarWidth + (k == 0 ? 0.0f : 0.5f);
        const float right = meterArea.x + (float) (k + 1) * meterBarWidth - (k == meterBarCount - 1 ? 0.0f : 0.5f);
        const bool reduction = k == MeterBar::reductionLeft || k == MeterBar::reductionRight;

        if (theme.meterArt != MeterArt::leds)
        {
            const juce::Colour bar =
                theme.meterArt == MeterArt::whiteBars ? ledWhite : (reduction ? barTurquoise : barPink);
            c.g().setColour(bar);
            c.g().fillRect(juce::Rectangle<float>(left, meterArea.y, right - left, meterArea.h));
            continue;
        }

        for (int row = 0; row < ledRows; ++row)
        {
            const float top = meterArea.y + (float) row * (ledHeight + 1.0f);
            // The level a lit LED stands for: 1 at the top, 0 at the bottom.
            const float level = 1.0f - (top + ledHeight * 0.5f - meterArea.y) / meterArea.h;
            juce::Colour colour = ledWhite;
            if (reduction)
                colour = level < 0.2f ? ledRed : ledWhite;
            else if (level > 0.93f)
                colour = ledRed;
            else if (level > 0.84f)
                colour = ledOrange;
            else if (level > 0.6f)
                colour = ledBlue;
            c.g().setColour(colour);
            c.g().fillRect(juce::Rectangle<float>(left, top, right - left, ledHeight));
        }
    }
}
} // namespace

std::vector<juce::Rectangle<float>> regionsOf(const CommandRow& row, EditorPage page)
{
    static const auto regions = makeHitRegions();
    std::vector<juce::Rectangle<float>> out;
    for (int position = 0; position < row.size(); ++position)
        if (const HitRegion* r = findRegionOnPage(regions, page, row.at(position)))
            out.push_back(toFloat(*r));
    return out;
}

juce::Rectangle<float> regionOf(EditorCommand command, EditorPage page)
{
    const auto found = regionsOf({ command, command }, page);
    jassert(!found.empty());
    return found.empty() ? juce::Rectangle<float>() : found.front();
}

void drawBody(Canvas& c, const ArtTheme& theme)
{
    using namespace EditorLayout;
    auto& g = c.g();
    const float w = (float) windowWidth, h = (float) windowHeight;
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
    g.fillRect(header.getX(), header.getBottom() - 1.0f, header.getWidth(), 1.0f);

    // The product's name block: the mark in the accent colour, the name, a line beneath.
    strokeIcon(c, theme.accent, Icons::whorl({ 14.0f, 15.0f, 34.0f, 34.0f }), 2.0f);
    c.text("SINEWHORL", artFont(Face::extraBold, 22.0f, 0.04f), theme.productText, { 56.0f, 14.0f, 150.0f, 24.0f },
           juce::Justification::centredLeft);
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
            g.fillRoundedRectangle(r.getX() + 22.0f, r.getBottom() - 4.0f, r.getWidth() - 44.0f, 2.0f, 1.0f);
        }
        const juce::Rectangle<float> iconArea(r.getCentreX() - 10.0f, r.getY() + 6.0f, 20.0f, 20.0f);
        const auto icon = tabs[i].icon(iconArea);
        if (tabs[i].icon == Icons::gear)
        {
            g.setColour(theme.tabIcon);
            g.fillPath(icon);
        }
        else
            strokeIcon(c, theme.tabIcon, icon, 1.5f);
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

    // The meter panel around the LED area, with the column names beneath the LEDs.
    const juce::Rectangle<float> panel(meterArea.x - 6.0f, meterArea.y - 8.0f, meterArea.w + 12.0f,
                                       meterArea.h + 24.0f);
    g.setColour(theme.meterPanel);
    g.fillRoundedRectangle(panel, 4.0f);
    drawLeds(c, theme);

    const char* names[] = { "IN", "GR", "OUT" };
    for (int i = 0; i < 3; ++i)
    {
        const juce::Rectangle<float> box(meterArea.x + (float) (2 * i) * meterBarWidth,
                                         meterArea.y + meterArea.h + 2.0f, 2.0f * meterBarWidth, 11.0f);
        c.text(names[i], artFont(Face::regular, TextSize::smallest, 0.04f), theme.meterLabel.withAlpha(1.0f), box,
               juce::Justification::centred);
    }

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
        c.text(knobNames[i++], artFont(Face::bold, TextSize::label, labelTracking), theme.labelBoxText, box,
               juce::Justification::centred);
    }
}

void drawTile(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region)
{
    auto& g = c.g();
    // A soft shadow inside the region's lower edge, the face, and its lighter top edge.
    const auto face = region.withTrimmedBottom(1.0f);
    g.setColour(juce::Colours::black.withAlpha(0.28f));
    g.fillRoundedRectangle(face.translated(0.0f, 1.0f), tileCorner);
    g.setColour(theme.tile);
    g.fillRoundedRectangle(face, tileCorner);
    g.setColour(theme.tileTopEdge);
    g.fillRect(face.getX() + tileCorner, face.getY(), face.getWidth() - 2.0f * tileCorner, 1.0f);
}

void drawTileName(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> region, const juce::String& name, float size)
{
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
        if (theme.ringArt == RingArt::dot)
        {
            g.setColour(theme.ring);
            g.fillEllipse(juce::Rectangle<float>(dotRadius * 2.0f, dotRadius * 2.0f).withCentre(centre));
            continue;
        }
        const auto circle = juce::Rectangle<float>(ringRadius * 2.0f, ringRadius * 2.0f).withCentre(centre);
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
    if (values.size() < 2)
        return;
    juce::Path p;
    for (size_t i = 0; i < values.size(); ++i)
    {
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
    c.g().setColour(colour);
    c.g().strokePath(path,
                     juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
