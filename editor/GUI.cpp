#include "GUI.h"

#include "ThemeChoice.h"
#include "engine/Processor.h"
#include "presets/PresetFile.h"
#include "presets/ThemeSetting.h"

GUI::GUI(Processor& processorToEdit)
    : juce::AudioProcessorEditor(processorToEdit), processor(processorToEdit), displayFont(sharedDisplayFont->font()),
      settings(openSettingsFile())
{
    themes = makeThemes();
    hitRegions = makeHitRegions();
    presets = loadPresets();

    // Every slider exists and follows its parameter before the editor listens to any of them, so
    // opening the window neither depends on the order the sliders are made in nor moves a
    // parameter.
    createSliders();
    attachSliders();
    lastInputGain = sliders[ParameterNumber::inputGain].getValue();
    for (auto& slider : sliders)
        slider.addListener(this);

    useGlobalTheme = isGlobalThemeScope(settings.getSetting(themeScopeSettingKey).toString());
    globalThemeIndex = getStoredThemeIndex();

    addChildComponent(screen);
    showPage(EditorPage::main);

    setOpaque(true);
    setSize(EditorLayout::windowWidth, EditorLayout::windowHeight);
    startTimer(repaintIntervalMs);
}

GUI::~GUI()
{
    stopTimer();

    // No slider may refer to the look when it goes.
    for (auto& slider : sliders)
        slider.setLookAndFeel(nullptr);
}

void GUI::createSliders()
{
    const auto& table = getParameterTable();

    for (size_t number = 0; number < sliders.size(); ++number)
    {
        auto& slider = sliders[number];
        slider.setSliderStyle(juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        // The host ID of parameter n is the name of table row n, which for nine parameters is
        // another parameter's display name.
        slider.setName(table[number].name);
        slider.setLookAndFeel(&knobLook);
        addChildComponent(slider);
    }
}

void GUI::attachSliders()
{
    const auto& table = getParameterTable();
    attachments.reserve(sliders.size());

    for (size_t number = 0; number < sliders.size(); ++number)
    {
        auto* parameter = processor.parameters.getParameter(table[number].name);
        attachments.push_back(parameter == nullptr
                                  ? nullptr
                                  : std::make_unique<juce::SliderParameterAttachment>(
                                        *parameter, sliders[number], processor.parameters.undoManager));
    }
}

void GUI::showPage(int newPage)
{
    if (newPage < 0 || newPage >= EditorPage::count)
        return;

    page = newPage;
    applyVisibility(controlVisibility(page, currentAlgorithm()));
}

void GUI::applyVisibility(const ControlVisibility& visibility)
{
    for (size_t number = 0; number < sliders.size(); ++number)
        sliders[number].setVisible(visibility.sliders[number]);
    screen.setVisible(visibility.screen);
}

int GUI::currentAlgorithm() const
{
    return (int) sliders[ParameterNumber::algorithm].getValue();
}

int GUI::getStoredThemeIndex() const
{
    return clampThemeIndex(parseStoredThemeIndex(settings.getSetting(themeSettingKey).toString()));
}

void GUI::resized()
{
    for (const auto& place : knobPlaces)
        sliders[(size_t) place.parameter].setBounds(place.x, place.y, EditorLayout::knobSize, EditorLayout::knobSize);

    const auto& panel = EditorLayout::levelHistoryPanel;
    screen.setBounds(panel.x, panel.y, panel.w, panel.h);
}

void GUI::timerCallback()
{
    repaint();
}

void GUI::sliderValueChanged(juce::Slider*) {}

void GUI::updateInstanceThemeIndex()
{
    instanceThemeIndex = themeIndexFromParameterValue(sliders[ParameterNumber::theme].getValue());
}

void GUI::paint(juce::Graphics& g)
{
    updateInstanceThemeIndex();
    drawBackground(g);
}

void GUI::drawBackground(juce::Graphics& g)
{
    const auto themeIndex = themeIndexInUse(useGlobalTheme, globalThemeIndex, instanceThemeIndex);
    background.draw(g, chooseBackground(themes, themeIndex, page), getLocalBounds(), displayFont);
}
