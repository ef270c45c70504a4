#include "ArtElements.h"
#include "Icons.h"
#include "LevelHistory.h"
#include "Pages.h"

#include <cmath>

namespace
{
namespace N = ParameterNumber;

// One knob's label in the middle column and how its leader line ends.
struct KnobLabel
{
    int parameter;
    const char* text;
    const char* blackScholesText; // nullptr: not on the Black-Scholes page
    bool crossWhenHidden;         // the knob may be hidden: an X marks its place
};

const KnobLabel labels[] = {
    { N::attackTime, "ATTACK", nullptr, true },
    { N::releaseTime, "RELEASE", nullptr, true },
    { N::stereoLink, "STEREO LINK", "STEREO LINK", true },
    { N::kappa, "KAPPA", "VOLATILITY", true },
    { N::gamma, "GAMMA", "EXPIRATION", true },
    { N::lambda, "LAMBDA", "EXPOSURE", true },
    { N::theta, "THETA", "STRIKE", true },
    { N::feedback, "FEEDBACK", "FEEDBACK", false },
    { N::ceiling, "CEILING", "CEILING", false },
    { N::feedbackTilt, "FEEDBACK TILT", "FEEDBACK TILT", false },
};

constexpr float columnCentre = 283.0f;
constexpr float columnWidth = 190.0f;
constexpr float crossHalf = 5.0f;
constexpr float lineGap = 6.0f;

juce::Point<float> knobCentre(int parameter)
{
    const auto b = toFloat(findKnobPlace(parameter)->bounds());
    return b.getCentre();
}

// The level history's scale stands right of the newest point, where no trace ever reaches, in
// a strip of its own between the display and the right column.
namespace HistoryScale
{
const juce::Colour line { 0xff1d2228 };
const juce::Colour mark { 0xff46505a };
const juce::Colour text { 0xff8c96a1 };
const juce::Colour stripGround { 0xff101317 };
constexpr float traceClearance = 1.0f; // beyond the newest point: half a stroke
constexpr float right = (float) EditorLayout::rightColumnLeft - 1.0f;
constexpr float textRight = right - 0.5f; // clear of the frame, which a glyph's ink may overhang
constexpr float textAbove = 13.5f;        // a label's box ends this far above its line
constexpr float tracking = -0.04f;        // "-48" fits the strip
constexpr int stepDb = 12;
constexpr int topDb = 12;
constexpr int bottomDb = -48;
} // namespace HistoryScale

float historyLineY(const juce::Rectangle<float>& panel, int db)
{
    return panel.getY() + levelY(normalisedLevel((float) std::pow(10.0, db / 20.0)));
}

void drawLevelHistoryScale(Canvas& c, const juce::Rectangle<float>& panel)
{
    namespace S = HistoryScale;
    auto& g = c.g();
    const float left = panel.getX() + lastHistoryX() + S::traceClearance;
    g.setColour(S::stripGround);
    g.fillRect(juce::Rectangle<float>(panel.getRight(), panel.getY(), S::right - panel.getRight(), panel.getHeight()));

    const auto font = artFont(Face::regular, TextSize::smallest, S::tracking);
    for (int db = S::topDb; db >= S::bottomDb; db -= S::stepDb)
    {
        const float y = historyLineY(panel, db);
        // Faint lines across the display, where the traces may cover them; the display draws its
        // own line at the threshold, -24 dB.
        if (db != -24)
        {
            g.setColour(S::line);
            g.fillRect(juce::Rectangle<float>(panel.getX(), y - 0.5f, left - panel.getX(), 1.0f));
        }
        g.setColour(S::mark);
        g.fillRect(juce::Rectangle<float>(left, y - 0.5f, S::right - left, 1.0f));
        c.text(juce::String(db), font, S::text, { left, y - S::textAbove, S::textRight - left, TextSize::smallest },
               juce::Justification::centredRight);
    }
}

void drawLevelHistoryPanel(Canvas& c, const ArtTheme& theme)
{
    auto& g = c.g();
    const auto panel = toFloat(EditorLayout::levelHistoryPanel);
    const auto framed = panel.withRight(HistoryScale::right);
    g.setColour(theme.tileTopEdge);
    g.fillRoundedRectangle(framed.expanded(1.0f), 3.0f);
    g.setColour(levelHistoryGround);
    g.fillRect(panel);
    drawLevelHistoryScale(c, panel);

    // Caption and legend above the panel, right-aligned clear of the knobs.
    const float y = panel.getY() - 15.0f;
    float x = framed.getRight();
    struct Key
    {
        const char* text;
        juce::Colour colour;
    };
    const Key keys[] = { { "-24 dB", juce::Colours::white },
                         { "GR", juce::Colours::skyblue },
                         { "ENV", juce::Colours::lime },
                         { "IN", juce::Colours::cyan } };
    const auto font = artFont(Face::regular, TextSize::smallest, 0.04f);
    for (const auto& key : keys)
    {
        const float w = font.getStringWidthFloat(key.text);
        x -= w;
        c.text(key.text, font, theme.rowWord, { x, y, w + 1.0f, 13.0f }, juce::Justification::centredLeft);
        x -= 14.0f;
        g.setColour(key.colour);
        g.fillRect(juce::Rectangle<float>(x, y + 6.0f, 10.0f, 2.0f));
        x -= 12.0f;
    }
    c.text("LEVEL HISTORY", artFont(Face::bold, TextSize::caption, labelTracking), theme.rowWord,
           { x - 150.0f, y, 146.0f, 13.0f }, juce::Justification::centredRight);
}
} // namespace

void drawExpertPage(Canvas& c, const ArtTheme& theme, bool blackScholes)
{
    const auto font = artFont(Face::bold, TextSize::label, labelTracking);
    for (const auto& label : labels)
    {
        const char* text = blackScholes ? label.blackScholesText : label.text;
        if (text == nullptr)
            continue;

        const auto centre = knobCentre(label.parameter);
        const bool knobOnLeft = centre.x < columnCentre;
        const auto bounds = c.text(text, font, theme.rowWord,
                                   { columnCentre - columnWidth * 0.5f, centre.y - 8.0f, columnWidth, 16.0f },
                                   juce::Justification::centred);

        // The leader runs level from the label to the knob's centre.
        const float from = knobOnLeft ? bounds.getX() - lineGap : bounds.getRight() + lineGap;
        c.g().setColour(theme.ring);
        c.g().fillRect(
            juce::Rectangle<float>(std::min(from, centre.x), centre.y - 0.5f, std::abs(from - centre.x), 1.0f));
        if (label.crossWhenHidden)
            strokeIcon(c, theme.ring,
                       Icons::cross(juce::Rectangle<float>(crossHalf * 2.0f, crossHalf * 2.0f).withCentre(centre)),
                       Stroke::ring);
    }

    if (blackScholes)
        c.text("$", artFont(Face::extraBold, 30.0f), theme.accent, { columnCentre - 20.0f, 76.0f, 40.0f, 36.0f },
               juce::Justification::centred);

    drawLevelHistoryPanel(c, theme);
}
