#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host's plug-in window: the plug-in's editor as its content, sized by the editor, at a fixed
// place of the screen. Its close button only marks it closed; the host decides when it goes.
class PluginWindow : public juce::DocumentWindow
{
public:
    PluginWindow(const juce::String& title, juce::AudioProcessorEditor& editor);

    void closeButtonPressed() override { closed = true; }
    bool isClosed() const noexcept { return closed; }

private:
    bool closed = false;
};
