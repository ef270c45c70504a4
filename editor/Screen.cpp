/*
 * Draws the left channel's level history: the editor's timer calls advance, which appends the
 * published meter values to the LevelHistory and repaints when the picture can change, and paint
 * turns each trace's y values into paths across the panel. A click toggles whether the history
 * runs; while it is stopped neither advance nor paint does anything.
 */
#include "Screen.h"

#include "EditorLayout.h"

namespace G = LevelHistoryGeometry;

Screen::Screen(const PublishedMeters& publishedMeters) : meters(publishedMeters)
{
    setSize(EditorLayout::levelHistoryPanel.w, EditorLayout::levelHistoryPanel.h);
}

Screen::~Screen() = default;

void Screen::advance()
{
    if (!history.isRunning())
        return;

    // Flat lines shifted by one entry draw the same picture: a display at rest paints nothing.
    const bool moves = !history.isFlat();
    history.append(meters.value(MeterSlot::inputPeakLeft), meters.value(MeterSlot::gainReductionLeft),
                   meters.value(MeterSlot::detectorLevelLeft));
    if (moves)
        repaint();
}

void Screen::paint(juce::Graphics& g)
{
    if (!history.isRunning())
        return;

    namespace Colours = LevelHistoryColours;
    // Drawn in this order so the filled input area lies under the two stroked traces, and the
    // threshold line over all of them.
    drawTrace(g, LevelHistory::Trace::input, juce::Colour(Colours::input), true);
    drawTrace(g, LevelHistory::Trace::reduction, juce::Colour(Colours::reduction), false);
    drawTrace(g, LevelHistory::Trace::envelope, juce::Colour(Colours::envelope), false);
    drawLevelLine(g, juce::Colour(Colours::threshold), thresholdLevel());
}

void Screen::mouseDown(const juce::MouseEvent&)
{
    // Repainted at once: paint draws nothing while stopped and advance no longer repaints, so
    // without this the traces would stay until some other repaint.
    history.toggle();
    repaint();
}

void Screen::mouseUp(const juce::MouseEvent&) {}

void Screen::drawTrace(juce::Graphics& g, LevelHistory::Trace trace, juce::Colour colour, bool filled) const
{
    const auto ys = history.traceY(trace);
    juce::Path path;
    path.startNewSubPath(historyX(0), ys[0]);
    for (int n = 1; n < LevelHistory::drawnPoints; ++n)
        path.lineTo(historyX(n), ys[(size_t) n]);

    g.setColour(colour);
    if (filled)
    {
        // The area closes down to the bottom edge at the last point's x, runs along the bottom to
        // x 0, and returns to the first point.
        const float right = historyX(LevelHistory::drawnPoints - 1);
        path.lineTo(right, G::height);
        path.lineTo(0.0f, G::height);
        path.closeSubPath();
        g.fillPath(path);
    }
    else
    {
        g.strokePath(path, juce::PathStrokeType(1.0f));
    }
}

void Screen::drawLevelLine(juce::Graphics& g, juce::Colour colour, float level) const
{
    const float y = levelY(level);
    juce::Path path;
    path.startNewSubPath(0.0f, y);
    path.lineTo(G::width, y);

    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(1.0f));
}
