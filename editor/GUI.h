#pragma once

#include "Background.h"
#include "ControlVisibility.h"
#include "DisplayFont.h"
#include "HitRegions.h"
#include "KnobLook.h"
#include "Screen.h"
#include "ThemeImages.h"
#include "presets/FactoryPreset.h"
#include "presets/SettingsFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class Processor;

// The plug-in's window: a fixed 680 × 640 picture of the current page in the current theme,
// with a rotary knob per visible parameter on top. Every parameter has a slider, shown or not,
// bound to it by the parameter lookup rule; commands set parameters only through them.
class GUI : public juce::AudioProcessorEditor, public juce::Slider::Listener, public juce::Timer
{
public:
    static constexpr int repaintIntervalMs = 33;

    explicit GUI(Processor& processorToEdit);
    ~GUI() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;

    // Shows a page (an EditorPage value) with the knobs and displays it offers for the current
    // algorithm; any other value is ignored.
    void showPage(int newPage);
    int getPage() const noexcept { return page; }

    // The slider of a logical parameter number (0 to 24); it mirrors that parameter when attached.
    juce::Slider& getSlider(int parameterNumber) { return sliders.at((size_t) parameterNumber); }
    bool isAttached(int parameterNumber) const { return attachments.at((size_t) parameterNumber) != nullptr; }

    // The theme index (0 to 11) of the global theme choice stored in the settings file.
    int getStoredThemeIndex() const;

private:
    void createSliders();
    void attachSliders();
    void applyVisibility(const ControlVisibility& visibility);
    int currentAlgorithm() const;
    void updateInstanceThemeIndex();
    void drawBackground(juce::Graphics& g);

    Processor& processor;
    KnobLook knobLook;
    std::vector<ThemeImages> themes;
    std::array<juce::Slider, ParameterNumber::count> sliders;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> attachments; // null where unattached
    double lastInputGain = 0.0;
    int page = EditorPage::main;
    std::vector<HitRegion> hitRegions;
    std::vector<FactoryPreset> presets;
    int instanceThemeIndex = 0;
    int globalThemeIndex = 0;
    bool useGlobalTheme = true;
    SharedDisplayFont sharedDisplayFont;
    juce::Font displayFont;
    SettingsFile settings;
    Screen screen;
    PageBackground background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GUI)
};
