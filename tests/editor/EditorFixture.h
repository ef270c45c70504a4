#pragma once

#include "editor/GUI.h"
#include "engine/Processor.h"
#include "presets/SettingsFile.h"
#include "presets/ThemeSetting.h"
#include "tests/engine/processor/ProcessorTestAccess.h"
#include "tests/presets/ConfigFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A processor and its editor in the test program itself, with the framework initialised and an
// empty per-user folder of its own, so the editor reads and writes nothing outside the test.
class EditorTest : public ConfigFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<GUI> openEditor() { return std::unique_ptr<GUI>(static_cast<GUI*>(processor->createEditor())); }

    // Sets parameter `number` in its own units, as the host would.
    void setParameter(int number, float value);
    float parameterValue(int number) const { return ProcessorTestAccess::parameterValue(*processor, number); }

    // Stores a setting as the theme commands do, before or while an editor is open.
    void storeSetting(const char* key, const juce::var& value) { openSettingsFile().setSettingAndSave(key, value); }

    juce::File userPictureFile(int number) const
    {
        return vendorFolder().getChildFile("user" + juce::String(number) + "_main.png");
    }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    std::unique_ptr<Processor> processor;
};

// Delivers every message waiting on the message thread, as a host's event loop would between
// calls (the attachments and labels post their updates there).
void dispatchPendingMessages();

// What the user sees: the editor with its children, rendered at the window's size.
juce::Image renderEditor(GUI& editor);

// A committed picture of resources/, by file name.
juce::Image resourcePicture(const juce::String& fileName);

// A picture as the window shows it when it fills the window: stretched to 680 × 640.
juce::Image asWindow(const juce::Image& picture);

// The areas of the editor's visible children (the knobs), where the background does not show.
std::vector<juce::Rectangle<int>> visibleChildAreas(GUI& editor);

// The mean difference per colour channel (0 to 255) of two window-sized images over every second
// pixel outside `excluded`.
double meanDifference(const juce::Image& a, const juce::Image& b, const std::vector<juce::Rectangle<int>>& excluded);

// Encodes an image as PNG or JPEG bytes.
juce::MemoryBlock encodePng(const juce::Image& image);
juce::MemoryBlock encodeJpeg(const juce::Image& image);

// A picture whose every part differs: colour bands across and a gradient down, so a wrong or
// shifted picture shows.
juce::Image makeTestPicture(int width, int height);
