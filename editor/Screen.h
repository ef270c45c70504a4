#pragma once

#include "LevelHistory.h"
#include "MeterSlots.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

// The level-history display of the expert pages, over the dark panel that those pages' pictures
// provide: the left channel's input level (a translucent area), detector envelope and gain
// reduction scrolling by one entry per repaint, under the line of the −24 dB threshold. A click
// stops and clears it; the next click starts it again.
class Screen : public juce::Component
{
public:
    // The processor's current meter values, shared with its audio thread.
    using MeterValues = std::array<std::atomic<float>, MeterSlot::count>;

    explicit Screen(const MeterValues& values);
    ~Screen() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    const LevelHistory& getHistory() const noexcept { return history; }

private:
    void drawTrace(juce::Graphics& g, LevelHistory::Trace trace, juce::Colour colour, bool filled) const;
    void drawLevelLine(juce::Graphics& g, juce::Colour colour, float level) const;

    const MeterValues& meterValues;
    LevelHistory history;

    JUCE_DECLARE_NON_COPYABLE(Screen)
};
