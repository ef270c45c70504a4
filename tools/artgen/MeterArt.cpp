#include "MeterArt.h"

#include "ArtElements.h"
#include "MeterMasks.h"

#include <cmath>

namespace
{
namespace L = EditorLayout;

const juce::Colour ledRed { 0xffff3b30 };
const juce::Colour ledOrange { 0xffff9500 };
const juce::Colour ledBlue { 0xff8fd3ff };
const juce::Colour ledWhite { 0xfff2f2f2 };
const juce::Colour barPink { 0xffff4f8b };
const juce::Colour barTurquoise { 0xff2ec4b6 };

// Every bar's art has this width; the two channels of a pair meet at their shared edge, one
// unit apart, and the pairs stand two units apart.
constexpr float barArtWidth = 9.0f;

// The panel around the bars, with room for a scale on either side and the names below.
const juce::Rectangle<float> panel { 577.0f, 12.0f, 101.0f, 270.0f };
constexpr float panelCorner = 4.0f;
constexpr float scaleTextGap = 1.5f; // between a scale's numbers and the bars' edge
constexpr float scaleTextWidth = 20.0f;
constexpr float nameGap = 2.0f;
constexpr float nameHeight = 13.0f;
constexpr float scaleTracking = -0.04f; // three digits fit the narrow side of the panel

// Where the colours of a level bar change, in dBFS: red above the first, orange above the second,
// light blue above the third, white below.
constexpr double levelZonesDb[] = { -1.0, -3.0, -12.0 };
// A reduction bar turns red beyond this many dB.
constexpr float reductionRedDb = 12.0f;

constexpr double levelMarksDb[] = { 0.0, -3.0, -6.0, -12.0, -20.0 };
constexpr float reductionMarksDb[] = { 3.0f, 6.0f, 12.0f, 24.0f };

float gainOf(double db)
{
    return (float) std::pow(10.0, db / 20.0);
}

bool isReduction(int bar)
{
    return bar == MeterBar::reductionLeft || bar == MeterBar::reductionRight;
}

void fillBand(Canvas& c, juce::Colour colour, juce::Rectangle<float> bar, float top, float bottom)
{
    c.g().setColour(colour);
    c.g().fillRect(juce::Rectangle<float>(bar.getX(), top, bar.getWidth(), bottom - top));
}

void drawLevelBar(Canvas& c, juce::Rectangle<float> bar)
{
    const float red = levelEdgeY(gainOf(levelZonesDb[0]));
    const float orange = levelEdgeY(gainOf(levelZonesDb[1]));
    const float blue = levelEdgeY(gainOf(levelZonesDb[2]));
    fillBand(c, ledRed, bar, bar.getY(), red);
    fillBand(c, ledOrange, bar, red, orange);
    fillBand(c, ledBlue, bar, orange, blue);
    fillBand(c, ledWhite, bar, blue, bar.getBottom());
}

void drawReductionBar(Canvas& c, juce::Rectangle<float> bar)
{
    const float red = reductionEdgeY(reductionRedDb);
    fillBand(c, ledWhite, bar, bar.getY(), red);
    fillBand(c, ledRed, bar, red, bar.getBottom());
}

void drawBars(Canvas& c, const ArtTheme& theme)
{
    for (int bar = 0; bar < L::meterBarCount; ++bar)
    {
        const auto art = meterBarArt(bar);
        switch (theme.meterArt)
        {
            case MeterArt::leds:
                if (isReduction(bar))
                    drawReductionBar(c, art);
                else
                    drawLevelBar(c, art);
                break;
            case MeterArt::pinkTurquoise:
                fillBand(c, isReduction(bar) ? barTurquoise : barPink, art, art.getY(), art.getBottom());
                break;
            case MeterArt::whiteBars: fillBand(c, ledWhite, art, art.getY(), art.getBottom()); break;
        }
    }
}

// A scale on one side of the bars: each number centred on the height its value reaches.
void drawScale(Canvas& c, const ArtTheme& theme, const std::vector<MeterScaleMark>& marks, bool onTheLeft)
{
    const float edge = onTheLeft ? meterBarLeft(0) : std::ceil(meterBarRight(L::meterBarCount - 1));
    const float textX = onTheLeft ? edge - scaleTextGap - scaleTextWidth : edge + scaleTextGap;
    const auto font = artFont(Face::regular, TextSize::smallest, scaleTracking);
    for (const auto& mark : marks)
        c.text(mark.text, font, theme.meterLabel, { textX, mark.y - nameHeight * 0.5f, scaleTextWidth, nameHeight },
               onTheLeft ? juce::Justification::centredRight : juce::Justification::centredLeft);
}

void drawNames(Canvas& c, const ArtTheme& theme)
{
    const char* names[] = { "IN", "GR", "OUT" };
    for (int pair = 0; pair < 3; ++pair)
    {
        const auto left = meterBarArt(2 * pair), right = meterBarArt(2 * pair + 1);
        const juce::Rectangle<float> box(left.getX(), left.getBottom() + nameGap, right.getRight() - left.getX(),
                                         nameHeight);
        c.text(names[pair], artFont(Face::regular, TextSize::smallest, 0.04f), theme.meterLabel, box,
               juce::Justification::centred);
    }
}
} // namespace

juce::Rectangle<float> meterBarArt(int bar)
{
    // Whole units inside the bar's mask; the left channel of a pair keeps to the right of its
    // room, the right channel to the left.
    const bool leftChannel = bar % 2 == 0;
    const float left = leftChannel ? std::floor(meterBarRight(bar)) - barArtWidth : std::ceil(meterBarLeft(bar));
    return { left, L::meterArea.y, barArtWidth, L::meterArea.h };
}

std::vector<MeterScaleMark> levelScaleMarks()
{
    std::vector<MeterScaleMark> marks;
    for (double db : levelMarksDb)
        marks.push_back({ juce::String((int) db), levelEdgeY(gainOf(db)) });
    return marks;
}

std::vector<MeterScaleMark> reductionScaleMarks()
{
    std::vector<MeterScaleMark> marks;
    for (float db : reductionMarksDb)
        marks.push_back({ juce::String((int) db), reductionEdgeY(db) });
    return marks;
}

void drawMeterPanel(Canvas& c, const ArtTheme& theme)
{
    c.g().setColour(theme.meterPanel);
    c.g().fillRoundedRectangle(panel, panelCorner);
    drawBars(c, theme);
    drawScale(c, theme, reductionScaleMarks(), true);
    drawScale(c, theme, levelScaleMarks(), false);
    drawNames(c, theme);
}
