#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The level-history display of the expert pages, over the dark panel that those pages' pictures
// provide.
class Screen : public juce::Component
{
public:
    Screen();
    ~Screen() override;

private:
    JUCE_DECLARE_NON_COPYABLE(Screen)
};
