/*
 * Carries out the plug-in window's work: the constructor gives every parameter a slider, binds it
 * to its host parameter where one exists, and only then starts listening. A click becomes a
 * command through the hit regions of the current page; decideCommand turns it into a
 * CommandEffect, and applyEffect carries out each part in a fixed order. Every click, slider
 * change and timer tick ends in refreshView, which captures a WindowView and asks for a repaint
 * only where it differs from the shown one; paint draws the shown view alone. A drag of Input Gain
 * opens an Output Gain gesture, so the Output Gain moves made by followInputGain are recorded with
 * the drag.
 */
#include "GUI.h"

#include "Highlights.h"
#include "MeterMasks.h"
#include "PresetChoice.h"
#include "ThemeChoice.h"
#include "engine/Processor.h"
#include "presets/PresetFile.h"
#include "presets/ThemeSetting.h"

#include <cmath>

namespace
{
namespace P = ParameterNumber;

constexpr float presetNameHeight = 20.0f;

// Converts a layout rectangle into the float rectangle that drawMeters adds to its mask path.
juce::Rectangle<float> toRectangle(const LayoutRectF& r)
{
    return { r.x, r.y, r.w, r.h };
}
} // namespace

// The screen is built on the meters that the processor's editor link publishes, the same meters
// captureView reads peaks from.
GUI::GUI(Processor& processorToEdit)
    : juce::AudioProcessorEditor(processorToEdit), processor(processorToEdit), displayFont(sharedDisplayFont->font()),
      settings(openSettingsFile()), screen(processorToEdit.editorLink().meters())
{
    // Hit regions and presets are loaded before anything else, because commandAt, captureView and
    // the preset name all read them.
    hitRegions = makeHitRegions();
    presets = loadPresets();

    // Every slider exists and follows its parameter before the editor listens to any of them, so
    // opening the window neither depends on the order the sliders are made in nor moves a
    // parameter.
    createSliders();
    attachSliders();
    // The link starts from the Input Gain that the slider holds once it is attached, so the first
    // turn by the user moves Output Gain by that turn alone: Input Gain at 6 turned to 8 lowers
    // Output Gain by 2.
    gainLink = GainLink(sliders[P::inputGain].getValue());
    for (auto& slider : sliders)
        slider.addListener(this);

    // The theme scope and the global theme index come from the settings file before the first view
    // is captured, since the view's theme depends on both.
    useGlobalTheme = isGlobalThemeScope(settings.getSetting(themeScopeSettingKey).toString());
    globalThemeIndex = getStoredThemeIndex();

    // The screen starts hidden; the visibility rules of the main page decide which sliders and
    // displays show, and showPage then adjusts the expert and side-chain controls alone.
    addChildComponent(screen);
    applyVisibility(controlVisibility(EditorPage::main, currentAlgorithm()));
    showPage(EditorPage::main);

    // The first view fetches the picture of the page shown, and no other.
    updateInstanceThemeIndex();
    shown = captureView();
    // This picture belongs to the pair of page and theme that refreshView compares with before it
    // loads another.
    shownPicture = pictures.background(shown.themeIndex, shown.page);

    setOpaque(true);
    setSize(EditorLayout::windowWidth, EditorLayout::windowHeight);
    // Each tick, about 30 times a second, follows the side-chain input, advances the screen and
    // refreshes the meters and the rest of the view.
    startTimer(repaintIntervalMs);
}

GUI::~GUI()
{
    // The timer stops first, so no tick can run refreshView while the members are being destroyed.
    stopTimer();

    // A drag of Input Gain still open when the window closes ends its Output Gain gesture too.
    if (inputGainTurnedByUser && boundParameters[P::outputGain] != nullptr)
        boundParameters[P::outputGain]->endChangeGesture();

    // No slider may refer to the look when it goes.
    for (auto& slider : sliders)
        slider.setLookAndFeel(nullptr);
}

// Each slider is a hidden rotary child with no text box, named by its parameter's host id; the
// look set here is cleared again in the destructor.
void GUI::createSliders()
{
    for (size_t number = 0; number < sliders.size(); ++number)
    {
        auto& slider = sliders[number];
        slider.setSliderStyle(juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        slider.setName(parameterHostId((int) number));
        slider.setLookAndFeel(&knobLook);
        addChildComponent(slider);
    }
}

void GUI::attachSliders()
{
    // One entry is kept per slider, null where no parameter exists, so that isAttached can index
    // every number.
    attachments.reserve(sliders.size());

    for (size_t number = 0; number < sliders.size(); ++number)
    {
        // A host id with no parameter leaves the slider unbound: setParameter and followInputGain
        // then set such a slider directly.
        auto* parameter = processor.parameters.getParameter(parameterHostId((int) number));
        boundParameters[number] = parameter;
        attachments.push_back(parameter == nullptr
                                  ? nullptr
                                  : std::make_unique<juce::SliderParameterAttachment>(
                                        *parameter, sliders[number], processor.parameters.undoManager));
    }
}

//==============================================================================
// Pages and visibility

void GUI::showPage(EditorPage newPage)
{
    // The page is set before visibility changes, so the refreshView at the end captures the new
    // page.
    page = newPage;
    showExpertControls(isExpertPage(page));
    setSideChainGainVisible(isSideChainPage(page));
    refreshView();
}

void GUI::showExpertControls(bool show)
{
    // The knob set follows the algorithm selected when the page opens.
    const auto expert = controlVisibility(EditorPage::expert, currentAlgorithm());
    // Only expert controls are touched here; when show is false, all of them hide, whatever the
    // algorithm.
    for (int number = 0; number < P::count; ++number)
        if (isExpertControl(number))
            sliders[(size_t) number].setVisible(show && expert.sliders[(size_t) number]);
    screen.setVisible(show);
}

void GUI::setSideChainGainVisible(bool visible)
{
    // This is the only visibility switch for Side-chain Gain; updateSideChainPage turns it on, and
    // showPage sets it from the page.
    sliders[P::sideChainGain].setVisible(visible);
}

void GUI::applyVisibility(const ControlVisibility& visibility)
{
    for (size_t number = 0; number < sliders.size(); ++number)
        sliders[number].setVisible(visibility.sliders[number]);
    screen.setVisible(visibility.screen);
}

int GUI::currentAlgorithm() const
{
    // The slider holds the algorithm as a double; wholeValue truncates it, so 2.9 counts as
    // algorithm 2.
    return wholeValue(sliders[P::algorithm].getValue());
}

EditorValues GUI::currentValues() const
{
    // A snapshot taken from the sliders, which mirror the parameters they are attached to; an
    // unattached slider gives its own value.
    EditorValues values {};
    for (size_t number = 0; number < sliders.size(); ++number)
        values[number] = sliders[number].getValue();
    return values;
}

int GUI::getStoredThemeIndex() const
{
    // A missing or unreadable stored setting still yields an index within the theme range, because
    // clampThemeIndex limits whatever parseStoredThemeIndex returns.
    return clampThemeIndex(parseStoredThemeIndex(settings.getSetting(themeSettingKey).toString()));
}

void GUI::resized()
{
    // Each place positions one slider, and all knobs share the same square size; a slider that has
    // no place is never given bounds here.
    for (const auto& place : knobPlaces)
        sliders[(size_t) place.parameter].setBounds(place.x, place.y, EditorLayout::knobSize, EditorLayout::knobSize);

    const auto& panel = EditorLayout::levelHistoryPanel;
    screen.setBounds(panel.x, panel.y, panel.w, panel.h);
}

void GUI::timerCallback()
{
    // The side-chain page may switch with the input's signal before the view is captured, so one
    // tick shows the page that fits.
    updateSideChainPage();
    // The screen scrolls only while it is shown, which is on the expert pages.
    if (screen.isVisible())
        screen.advance();
    refreshView();
}

//==============================================================================
// Clicks and commands

EditorCommand GUI::commandAt(int x, int y) const noexcept
{
    // Only the regions of the page now shown answer a click.
    return findCommandAt(hitRegions, page, x, y);
}

void GUI::mouseDown(const juce::MouseEvent& event)
{
    // Every button clicks, and every click of a double-click counts.
    handleCommand(commandAt(event.x, event.y));
}

void GUI::handleCommand(EditorCommand command)
{
    // The decision is a plain function of the command, the slider values and the theme scope; this
    // class only carries out the result.
    applyEffect(decideCommand(command, currentValues(), useGlobalTheme));
}

void GUI::applyEffect(const CommandEffect& decided)
{
    // An empty effect returns before the side-chain update and the refresh.
    if (decided.doesNothing())
        return;

    if (decided.requestReset)
        requestReset();
    if (decided.reportLatencyFor.has_value())
        processor.editorLink().reportLatency(*decided.reportLatencyFor);
    // Parameter changes come before the page change, because showPage reads the algorithm from its
    // slider, which follows its parameter at once.
    for (const auto& change : decided.changes)
        setParameter(change.parameter, change.value);
    if (decided.preset.has_value())
        applyFactoryPreset(decided.preset->algorithm, decided.preset->presetNumber);
    if (decided.page.has_value())
        showPage(*decided.page);
    if (decided.toggleMeters)
        toggleMeters();
    if (decided.instanceThemeIndex.has_value())
        instanceThemeIndex = *decided.instanceThemeIndex;
    if (decided.globalThemeIndex.has_value())
        globalThemeIndex = *decided.globalThemeIndex;
    if (decided.useGlobalTheme.has_value())
        useGlobalTheme = *decided.useGlobalTheme;
    // Settings are stored after the theme fields have been updated, and the refreshView below
    // reads those fields.
    for (const auto& change : decided.settingChanges)
        storeSetting(change);

    // The side-chain tab opens the page that fits the input at once.
    updateSideChainPage();
    refreshView();
}

void GUI::toggleMeters()
{
    showMeters = !showMeters;
    refreshView();
}

void GUI::requestReset() noexcept
{
    processor.editorLink().requestReset();
}

void GUI::applyFactoryPreset(int algorithm, int presetNumber)
{
    // No preset with this algorithm and number means no change.
    if (const auto* preset = findPreset(presets, algorithm, presetNumber))
        for (const auto& change : presetParameterChanges(*preset))
            setParameter(change.parameter, change.value);
}

void GUI::setParameter(int number, double value)
{
    // A number outside the parameter table or a value that is not finite is dropped, so no decided
    // change can index past the arrays.
    if (number < 0 || number >= P::count || !std::isfinite(value))
        return;

    if (auto* parameter = boundParameters[(size_t) number])
    {
        // A click is a whole gesture of the user's: the host records it as one, and the value
        // reaches the parameter now, not with a message that a closing window may never deliver.
        // The slider follows through its attachment at once.
        parameter->beginChangeGesture();
        setParameterInGesture(*parameter, value);
        parameter->endChangeGesture();
    }
    else
    {
        // An unattached slider is set synchronously, so sliderValueChanged runs and refreshes the
        // view now.
        sliders[(size_t) number].setValue(value, juce::sendNotificationSync);
    }
}

void GUI::setParameterInGesture(juce::RangedAudioParameter& parameter, double value)
{
    const auto& range = parameter.getNormalisableRange();
    // The value is clamped to the range and then snapped: in a range of -24 to 24 with an interval
    // of 1, a value of 30 becomes 24 and 3.6 becomes 4.
    const auto clamped = (float) juce::jlimit((double) range.start, (double) range.end, value);
    parameter.setValueNotifyingHost(parameter.convertTo0to1(range.snapToLegalValue(clamped)));
}

void GUI::storeSetting(const SettingChange& change)
{
    // There are two stored settings, so every change that is not the theme goes to the theme-scope
    // key.
    const char* key = change.setting == StoredSetting::theme ? themeSettingKey : themeScopeSettingKey;
    settings.setSettingAndSave(key, juce::var(juce::String(change.text)));
}

//==============================================================================
// The Input Gain / Output Gain link

void GUI::sliderDragStarted(juce::Slider* slider)
{
    // Only Input Gain drags matter; other sliders' gestures belong to their attachments.
    if (slider != &sliders[P::inputGain])
        return;

    // The flag lets follow move Output Gain, and the opened gesture makes the host record those
    // moves as part of the drag.
    inputGainTurnedByUser = true;
    if (auto* output = boundParameters[P::outputGain])
        output->beginChangeGesture();
}

void GUI::sliderDragEnded(juce::Slider* slider)
{
    // An end without a matching start is ignored, so the Output Gain gesture is never ended twice;
    // the destructor closes one that is still open.
    if (slider != &sliders[P::inputGain] || !inputGainTurnedByUser)
        return;

    inputGainTurnedByUser = false;
    if (auto* output = boundParameters[P::outputGain])
        output->endChangeGesture();
}

void GUI::sliderValueChanged(juce::Slider* slider)
{
    // Every slider change refreshes the view, whether it comes from the user, the host or an
    // attachment; the Output Gain change made here only refreshes, so the link does not loop.
    if (slider == &sliders[P::inputGain])
        followInputGain(*slider);
    refreshView();
}

void GUI::followInputGain(juce::Slider& slider)
{
    const bool shiftHeld = juce::ModifierKeys::currentModifiers.isShiftDown();
    // follow records the new Input Gain even when it answers nothing, so host moves never add up
    // into a later turn by the user.
    const auto output =
        gainLink.follow(slider.getValue(), sliders[P::outputGain].getValue(), inputGainTurnedByUser, shiftHeld);
    if (!output.has_value())
        return;

    if (auto* parameter = boundParameters[P::outputGain])
        setParameterInGesture(*parameter, *output); // inside the gesture the drag opened
    else
        sliders[P::outputGain].setValue(*output, juce::sendNotificationSync);
}

//==============================================================================
// The view and painting

void GUI::refreshView()
{
    // The Theme slider is read first, so captureView picks the theme index that is in use now.
    updateInstanceThemeIndex();

    auto next = captureView();
    // The picture is fetched only when the page or the theme changes, which keeps ticks that move
    // only the meters cheap.
    if (next.page != shown.page || next.themeIndex != shown.themeIndex)
        shownPicture = pictures.background(next.themeIndex, next.page);
    // repaint only queues areas; by the time paint runs, shown already holds the new view.
    for (const auto& area : changedAreas(shown, next, hitRegions))
        repaint(area.x, area.y, area.w, area.h);
    shown = std::move(next);
}

WindowView GUI::captureView() const
{
    const auto& meters = processor.editorLink().meters();
    MeterPeaks peaks {};
    // Peaks are read slot by slot from the meters that the audio thread publishes.
    for (size_t slot = 0; slot < peaks.size(); ++slot)
        peaks[slot] = meters.peak((int) slot);

    const auto values = currentValues();
    WindowView view;
    view.page = page;
    view.themeIndex = themeIndexInUse();
    view.meters = meterMasks(showMeters, peaks);
    view.highlights = highlightedCommands(page, values, useGlobalTheme, globalThemeIndex);
    view.highlightLook = highlightLookForTheme(view.themeIndex);
    // Only the main page has a preset name; elsewhere it stays empty, and drawPresetName checks
    // the page again.
    if (page == EditorPage::main)
        view.presetName = presetNameText(values, presets).toStdString();
    return view;
}

void GUI::updateInstanceThemeIndex()
{
    instanceThemeIndex = themeIndexFromParameterValue(sliders[P::theme].getValue());
}

void GUI::updateSideChainPage()
{
    // The page may swap between the two side-chain pages with the input's activity, and the active
    // page brings its gain knob into view.
    page = sideChainPageFor(page, processor.editorLink().sideChainActive());
    if (page == EditorPage::sidechain)
        setSideChainGainVisible(true);
}

int GUI::themeIndexInUse() const noexcept
{
    // The scope operator calls the free function; the unqualified name would resolve to this
    // member itself.
    return ::themeIndexInUse(useGlobalTheme, globalThemeIndex, instanceThemeIndex);
}

// Painting draws the shown view alone: a paint of part of the window fits what is around it.
void GUI::paint(juce::Graphics& g)
{
    // The layers are drawn in order: picture, then black meter masks, then highlight outlines,
    // then the preset name on top.
    drawBackground(g);
    drawMeters(g);
    drawHighlights(g);
    drawPresetName(g);
}

void GUI::drawBackground(juce::Graphics& g)
{
    background.draw(g, shownPicture, getLocalBounds(), displayFont);
}

void GUI::drawMeters(juce::Graphics& g)
{
    // One path of all the masks: neighbouring bars meet at fractional x, where separately
    // smoothed edges would let a thin line of the art show between two masked bars.
    const auto& masks = shown.meters;
    juce::Path covered;
    for (int i = 0; i < masks.count; ++i)
        covered.addRectangle(toRectangle(masks.rects[(size_t) i]));
    g.setColour(juce::Colours::black);
    g.fillPath(covered);
}

void GUI::drawHighlights(juce::Graphics& g)
{
    const auto& list = shown.highlights;
    for (int i = 0; i < list.count; ++i)
        drawHighlight(g, list.commands[(size_t) i]);
}

void GUI::drawHighlight(juce::Graphics& g, EditorCommand command)
{
    namespace H = HighlightGeometry;
    // A command with no region draws nothing.
    const auto* region = findRegionOfCommand(hitRegions, command);
    if (region == nullptr)
        return;

    const auto area = juce::Rectangle<int>(region->x, region->y, region->w, region->h).toFloat();
    const auto& look = shown.highlightLook;

    // Rings use a fixed colour; tiles and small rounded regions take the theme's highlight colour,
    // and tiles also take its thickness.
    switch (region->style)
    {
        case HitStyle::ring:
            g.setColour(juce::Colour(H::ringColour));
            g.drawEllipse(area.reduced(H::ringInset), H::ringThickness);
            break;
        case HitStyle::tile:
            g.setColour(juce::Colour(look.colour));
            g.drawRoundedRectangle(area, H::tileCorner, (float) look.tileThickness);
            break;
        case HitStyle::smallRounded:
            g.setColour(juce::Colour(look.colour));
            g.drawRoundedRectangle(area, H::smallCorner, H::smallThickness);
            break;
        case HitStyle::none: break;
    }
}

void GUI::drawPresetName(juce::Graphics& g)
{
    if (shown.page != EditorPage::main)
        return;

    g.setColour(juce::Colours::white);
    // The shared font member is resized on each paint before it is used.
    displayFont.setHeight(presetNameHeight);
    g.setFont(displayFont);

    const auto& strip = EditorLayout::presetNameStrip;
    // The name is stored as UTF-8 bytes and decoded with its length, so no terminator is needed; a
    // name too wide for the strip ends in an ellipsis.
    g.drawText(juce::String::fromUTF8(shown.presetName.data(), (int) shown.presetName.size()), strip.x, strip.y,
               strip.w, strip.h, juce::Justification::centredTop, true);
}
