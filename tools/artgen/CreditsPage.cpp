/*
 * Draws the credits page at fixed window coordinates: two rounded text panels with the title block
 * between them and a return hint below. drawPanel decides for each line whether it is a heading,
 * so the string arrays carry their own structure. An all-capital line becomes a bold
 * accent-coloured heading, and any other line becomes body text.
 */
#include "ArtElements.h"
#include "Icons.h"
#include "Pages.h"

namespace
{
constexpr float lineHeight = 17.0f;
// With eight lines each, a panel's text ends at most 14 + 8 × 17 + 4 = 154 units below its top,
// inside this height.
constexpr float panelHeight = 166.0f;

const char* const aboutLines[] = {
    "ABOUT",
    "A stereo compressor with eight envelope curves: classic exponential",
    "ballistics, logarithmic and linear slopes and their blends, an",
    "analog-style peak hold, a chaos-modulated gain, and a curve priced",
    "like an option on the signal's level.",
    "A detector equaliser of second-order filters, feed-forward or",
    "feedback detection with its own tilt, stereo link, a soft ceiling",
    "and 4x oversampling complete the chain.",
};

const char* const thanksLines[] = {
    "TYPE",
    "JetBrains Mono: The JetBrains Mono Project Authors, SIL OFL 1.1",
    "Noto Sans Armenian, Georgian, Hebrew: The Noto Project Authors,",
    "  SIL Open Font License 1.1",
    "Breip: SIL Open Font License 1.0",
    "FRAMEWORK",
    "Built with the JUCE framework.",
    "VST is a trademark of Steinberg Media Technologies GmbH.",
};

void drawPanel(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> panel, const char* const* lines, int count)
{
    c.g().setColour(theme.tile);
    c.g().fillRoundedRectangle(panel, 6.0f);
    c.g().setColour(theme.tileTopEdge);
    // Inset by 6 on each side, the corner radius, so the top highlight stays on the straight part
    // of the edge.
    c.g().fillRect(panel.getX() + 6.0f, panel.getY(), panel.getWidth() - 12.0f, 1.0f);

    float y = panel.getY() + 14.0f;
    for (int i = 0; i < count; ++i, y += lineHeight)
    {
        const juce::String line(lines[i]);
        // A line is a heading when upper-casing leaves it unchanged; the empty line is excluded,
        // since it would pass that test.
        const bool heading = line.isNotEmpty() && line == line.toUpperCase();
        // A heading on the first line keeps the 14-unit top margin; later headings add 4 units,
        // which also shifts every line after them because y accumulates.
        if (heading && i > 0)
            y += 4.0f;
        const auto font =
            heading ? artFont(Face::bold, TextSize::caption, labelTracking) : artFont(Face::regular, TextSize::label);
        c.text(line, font, heading ? theme.accent : theme.tileText,
               { panel.getX() + 18.0f, y, panel.getWidth() - 36.0f, lineHeight }, juce::Justification::centredLeft);
    }
}
} // namespace

void drawCreditsPage(Canvas& c, const ArtTheme& theme)
{
    // The first panel spans 76 to 242, leaving the gap up to the second panel at 326 for the
    // title, which runs from 252 to 310.
    drawPanel(c, theme, { 16.0f, 76.0f, 544.0f, panelHeight }, aboutLines, (int) std::size(aboutLines));

    // The title between the panels.
    strokeIcon(c, theme.accent, Icons::whorl({ 130.0f, 256.0f, 56.0f, 56.0f }), 3.0f);
    c.text("SINEWHORL", artFont(Face::extraBold, 44.0f, 0.04f), theme.productText, { 196.0f, 252.0f, 300.0f, 46.0f },
           juce::Justification::centredLeft);
    c.text("VELKOR AUDIO  -  VERSION 1", artFont(Face::regular, TextSize::caption, 0.18f), theme.rowWord,
           { 198.0f, 296.0f, 300.0f, 14.0f }, juce::Justification::centredLeft);

    drawPanel(c, theme, { 16.0f, 326.0f, 544.0f, panelHeight }, thanksLines, (int) std::size(thanksLines));

    c.text("CLICK ANYWHERE TO RETURN", artFont(Face::regular, TextSize::smallest, 0.12f), theme.rowWord,
           { 16.0f, 506.0f, 544.0f, 14.0f }, juce::Justification::centred);
}
