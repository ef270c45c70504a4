/*
 * Opens a visible window showing an editor it does not own, sized to that editor and placed near
 * the top-left corner.
 */
#include "PluginWindow.h"

namespace
{
constexpr int windowPosition = 40;
} // namespace

PluginWindow::PluginWindow(const juce::String& title, juce::AudioProcessorEditor& editor)
    : juce::DocumentWindow(title, juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar(false);
    setContentNonOwned(&editor, true);
    setTopLeftPosition(windowPosition, windowPosition);
    setVisible(true);
}
