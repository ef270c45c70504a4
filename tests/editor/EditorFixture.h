#pragma once

#include "EditorTypeNames.h"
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

    // The host parameter of logical number `number`, found as the editor finds it.
    juce::RangedAudioParameter& parameter(int number) const;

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

// What a host hears of its plug-in: parameter gestures and changes by logical parameter number,
// in order ("begin 5", "set 5", "end 5"), and latency changes.
class HostEar : public juce::AudioProcessorListener
{
public:
    explicit HostEar(Processor& processorToHear);
    ~HostEar() override;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;

    std::vector<std::string> events;
    int latencyChanges = 0;

private:
    int numberOf(int index) const;

    Processor& processor;
};

// A tone that steps between a quiet and a loud level twice a second, into the main and the
// side-chain input, so the meters, the reduction and the level history all have something to show.
class SteppedTone
{
public:
    explicit SteppedTone(Processor& processorToFeed);

    // Runs the processor for about one repaint interval of audio.
    void runOneRepaint();
    void runSeconds(double seconds);

private:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void runBlock();

    Processor& processor;
    long position = 0;
};

// A press of a mouse button at (x, y) of the editor, as the window system delivers it: the
// editor's own handler runs, as it does for a click on the picture outside every knob.
void clickAt(GUI& editor, int x, int y,
             juce::ModifierKeys buttons = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
             int numberOfClicks = 1);

// The same on any component (the level history, say).
void clickOn(juce::Component& component, int x, int y);

// Delivers every message waiting on the message thread, as a host's event loop would between
// calls (the attachments and labels post their updates there).
void dispatchPendingMessages();

juce::Rectangle<int> toRectangle(const LayoutRect& r);
juce::Rectangle<float> toRectangle(const LayoutRectF& r);

// What the user sees: the editor with its children, rendered at the window's size.
juce::Image renderEditor(GUI& editor);

// Records every area of a component (and of its visible children) that is asked to be painted
// again, where a window would pass it on to the screen. Installed on a visible component, which
// owns it; painting the component draws it as usual.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    static RepaintRecorder& installOn(juce::Component& component);

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

    // The areas asked for since the last call, in the component's coordinates.
    std::vector<juce::Rectangle<int>> take();

private:
    explicit RepaintRecorder(juce::Component& owner) : component(owner) {}

    juce::Component& component;
    std::vector<juce::Rectangle<int>> areas;
};

// A committed picture of resources/, by file name.
juce::Image resourcePicture(const juce::String& fileName);

// A picture as the window shows it when it fills the window: stretched to 680 × 640.
juce::Image asWindow(const juce::Image& picture);

// Where the window shows something over its page picture: the visible children (knobs, the
// level history), the meter column, the outlines of the current choices and the preset name.
std::vector<juce::Rectangle<int>> areasOverThePicture(GUI& editor);

// The mean difference per colour channel (0 to 255) of two window-sized images over every second
// pixel outside `excluded`.
double meanDifference(const juce::Image& a, const juce::Image& b, const std::vector<juce::Rectangle<int>>& excluded);

// Encodes an image as PNG or JPEG bytes.
juce::MemoryBlock encodePng(const juce::Image& image);
juce::MemoryBlock encodeJpeg(const juce::Image& image);

// A picture whose every part differs: colour bands across and a gradient down, so a wrong or
// shifted picture shows.
juce::Image makeTestPicture(int width, int height);
