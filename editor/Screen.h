#pragma once

#include "LevelHistory.h"
#include "engine/PublishedMeters.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The level-history display of the expert pages, over the dark panel that those pages' pictures
// provide: the left channel's input level (a translucent area), detector envelope and gain
// reduction scrolling by one entry per tick of the editor's timer, under the line of the −24 dB
// threshold. A click stops and clears it; the next click starts it again.
class Screen : public juce::Component
{
public:
    // Reads the processor's current meter values, which its audio thread publishes.
    explicit Screen(const PublishedMeters& meters);
    ~Screen() override;

    // Appends the current meter values to the history (the editor calls it once per tick of its
    // timer while the display is shown) and paints the display again when that moves its traces.
    void advance();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    const LevelHistory& getHistory() const noexcept { return history; }

private:
    void drawTrace(juce::Graphics& g, LevelHistory::Trace trace, juce::Colour colour, bool filled) const;
    void drawLevelLine(juce::Graphics& g, juce::Colour colour, float level) const;

    const PublishedMeters& meters;
    LevelHistory history;

    JUCE_DECLARE_NON_COPYABLE(Screen)
};
