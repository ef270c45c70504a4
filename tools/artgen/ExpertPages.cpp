#include "ArtElements.h"
#include "Icons.h"
#include "Pages.h"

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

void drawLevelHistoryPanel(Canvas& c, const ArtTheme& theme)
{
    auto& g = c.g();
    const auto panel = toFloat(EditorLayout::levelHistoryPanel);
    g.setColour(theme.tileTopEdge);
    g.fillRoundedRectangle(panel.expanded(1.0f), 3.0f);
    g.setColour(levelHistoryGround);
    g.fillRect(panel);

    // Faint level lines every 12 dB on the display's input scale (-60 dB at the bottom edge,
    // +24 dB at the top); the display draws its own -24 dB line.
    for (int db = -48; db <= 12; db += 12)
    {
        if (db == -24)
            continue;
        const float y = panel.getBottom() - (float) (db + 60) / 84.0f * panel.getHeight();
        g.setColour(juce::Colour(0xff1d2228));
        g.fillRect(juce::Rectangle<float>(panel.getX(), y - 0.5f, panel.getWidth(), 1.0f));
        c.text(juce::String(db), artFont(Face::regular, TextSize::smallest), juce::Colour(0xff5d6772),
               { panel.getX() + 4.0f, y - 11.0f, 30.0f, 10.0f }, juce::Justification::centredLeft);
    }

    // Caption and legend above the panel, right-aligned clear of the knobs.
    const float y = panel.getY() - 13.0f;
    float x = panel.getRight();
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
        c.text(key.text, font, theme.rowWord, { x, y, w + 1.0f, 11.0f }, juce::Justification::centredLeft);
        x -= 14.0f;
        g.setColour(key.colour);
        g.fillRect(juce::Rectangle<float>(x, y + 5.0f, 10.0f, 2.0f));
        x -= 10.0f;
    }
    c.text("LEVEL HISTORY", artFont(Face::bold, TextSize::caption, labelTracking), theme.rowWord,
           { x - 130.0f, y, 126.0f, 11.0f }, juce::Justification::centredRight);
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

        if (label.parameter == N::feedback)
        {
            // The feedback line branches down to the tilt knob.
            const auto tilt = knobCentre(N::feedbackTilt);
            c.g().fillRect(juce::Rectangle<float>(tilt.x - 0.5f, centre.y, 1.0f, tilt.y - centre.y));
            c.g().fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre({ tilt.x, centre.y }));
        }
    }

    // Greek letters name the feedback amount and the tilt, as in the manual's formulas.
    const auto feedback = toFloat(findKnobPlace(N::feedback)->bounds());
    const auto tilt = toFloat(findKnobPlace(N::feedbackTilt)->bounds());
    const auto greek = artFont(Face::regular, 13.0f);
    c.text(juce::String::fromUTF8("\xce\xb2"), greek, theme.rowWord,
           { feedback.getCentreX() - 8.0f, feedback.getBottom() + 2.0f, 16.0f, 16.0f }, juce::Justification::centred);
    c.text(juce::String::fromUTF8("\xce\xb1"), greek, theme.rowWord,
           { tilt.getX() - 16.0f, tilt.getCentreY() - 8.0f, 14.0f, 16.0f }, juce::Justification::centred);

    if (blackScholes)
        c.text("$", artFont(Face::extraBold, 30.0f), theme.accent, { columnCentre - 20.0f, 76.0f, 40.0f, 36.0f },
               juce::Justification::centred);

    drawLevelHistoryPanel(c, theme);
}
