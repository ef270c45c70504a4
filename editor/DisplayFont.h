#pragma once

#include <juce_graphics/juce_graphics.h>

constexpr const char* displayFontFileName = "JetBrainsMono-Light.ttf";
constexpr float displayFontHeight = 14.0f;

// A typeface made from the embedded font; null when the system cannot make one of its bytes.
juce::Typeface::Ptr createDisplayTypeface();

// The one display font, built when the first holder appears and shared by every holder alive at
// the same time. The editor keeps a holder for its life, so all open editors share one font and
// the last editor to close releases it: no font or typeface outlives the framework's shutdown,
// as a static one would when the host unloads the module after shutting the framework down.
class DisplayFontHolder
{
public:
    DisplayFontHolder();

    const juce::Font& font() const noexcept { return displayFont; }

private:
    juce::Font displayFont;

    JUCE_DECLARE_NON_COPYABLE(DisplayFontHolder)
};

using SharedDisplayFont = juce::SharedResourcePointer<DisplayFontHolder>;

// A copy of the display font: the embedded typeface at height 14, or the framework's default
// typeface at that height when the embedded one cannot be made.
juce::Font getDisplayFont();
