#pragma once

#include "Background.h"
#include "CommandEffects.h"
#include "ControlVisibility.h"
#include "DisplayFont.h"
#include "EditorValues.h"
#include "GainLink.h"
#include "HitRegions.h"
#include "KnobLook.h"
#include "Screen.h"
#include "ThemePictures.h"
#include "WindowView.h"
#include "presets/FactoryPreset.h"
#include "presets/SettingsFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class Processor;

// The plug-in's window: a fixed 680 × 640 picture of the current page in the current theme,
// with a rotary knob per visible parameter on top. Every parameter has a slider, shown or not,
// bound to it by the parameter lookup rule. Clicks on the picture run numbered commands, whose
// effects are decided by plain functions (CommandEffects.h); this class only carries them out
// and draws. What it paints is a WindowView: a click, a parameter change or a tick of its timer
// takes a new view and paints again only where it differs from the one shown.
class GUI : public juce::AudioProcessorEditor, public juce::Slider::Listener, public juce::Timer
{
public:
    static constexpr int repaintIntervalMs = 33;

    explicit GUI(Processor& processorToEdit);
    ~GUI() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void sliderDragStarted(juce::Slider* slider) override;
    void sliderDragEnded(juce::Slider* slider) override;
    void timerCallback() override;

    // The command a click at (x, y) of the window runs on the current page.
    EditorCommand commandAt(int x, int y) const noexcept;

    // Runs a command; one without an action does nothing.
    void handleCommand(EditorCommand command);

    // Shows a page with the knobs and displays it offers for the current algorithm.
    void showPage(EditorPage newPage);
    EditorPage getPage() const noexcept { return page; }

    // The expert knobs of the current algorithm and the level history, or none of them.
    void showExpertControls(bool show);
    void setSideChainGainVisible(bool visible);

    // Asks the processor to start its signal processing afresh at its next block; it fades the
    // processed signal back in itself.
    void requestReset() noexcept;

    // Shows or blacks out the meter column.
    void toggleMeters();
    bool areMetersShown() const noexcept { return showMeters; }

    // Sets the ten values of the loaded preset with this algorithm and number; nothing when the
    // list has no such preset.
    void applyFactoryPreset(int algorithm, int presetNumber);

    // The slider of a logical parameter number (0 to 24); it mirrors that parameter when attached.
    juce::Slider& getSlider(int parameterNumber) { return sliders.at((size_t) parameterNumber); }
    bool isAttached(int parameterNumber) const { return attachments.at((size_t) parameterNumber) != nullptr; }
    Screen& getScreen() noexcept { return screen; }

    // The theme index (0 to 11) of the global theme choice stored in the settings file.
    int getStoredThemeIndex() const;
    int getGlobalThemeIndex() const noexcept { return globalThemeIndex; }
    bool usesGlobalTheme() const noexcept { return useGlobalTheme; }

    // What the window shows now, as painting draws it.
    const WindowView& shownView() const noexcept { return shown; }

private:
    void createSliders();
    void attachSliders();
    void applyVisibility(const ControlVisibility& visibility);
    int currentAlgorithm() const;
    EditorValues currentValues() const;
    void applyEffect(const CommandEffect& decided);
    void setParameter(int number, double value);
    void setParameterInGesture(juce::RangedAudioParameter& parameter, double value);
    // Output Gain turned the other way when the user turns Input Gain.
    void followInputGain(juce::Slider& inputGain);
    void storeSetting(const SettingChange& change);

    // Brings the view up to date with the editor's state, the parameters and the meters the audio
    // thread published, and asks for a paint of the areas that changed.
    void refreshView();
    WindowView captureView() const;
    void updateInstanceThemeIndex();
    void updateSideChainPage();
    int themeIndexInUse() const noexcept;
    void drawBackground(juce::Graphics& g);
    void drawMeters(juce::Graphics& g);
    void drawHighlights(juce::Graphics& g);
    void drawHighlight(juce::Graphics& g, EditorCommand command);
    void drawPresetName(juce::Graphics& g);

    Processor& processor;
    KnobLook knobLook;
    ThemePictures pictures;
    std::array<juce::Slider, ParameterNumber::count> sliders;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> attachments; // null where unattached
    std::array<juce::RangedAudioParameter*, ParameterNumber::count> boundParameters {};
    GainLink gainLink { 0.0 };
    bool inputGainTurnedByUser = false;
    bool showMeters = true;
    EditorPage page = EditorPage::main;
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
    WindowView shown;
    juce::Image shownPicture; // the picture of the shown view's page and theme

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GUI)
};
