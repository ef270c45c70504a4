#include "EditorFixture.h"

#include "editor/EditorCommands.h"
#include "tests/presets/FactoryPresetTable.h"

#include <functional>

namespace
{
using C = EditorCommand;
namespace P = ParameterNumber;
namespace R = CommandRows;
using E = EditorPage;

// The centre of the first region of a command on a page.
juce::Point<int> centreOf(EditorCommand command, EditorPage page)
{
    const auto regions = makeHitRegions();
    const auto* region = findRegionOnPage(regions, page, command);
    if (region == nullptr)
        throw std::logic_error("no region of command " + std::to_string(commandNumber(command)) + " on page " +
                               std::to_string(pageIndex(page)));
    return { region->bounds().centreX(), region->bounds().centreY() };
}

bool screenShown(GUI& editor)
{
    return editor.getScreen().isVisible();
}

// The text stored under a key in the settings file on disk, or nothing when the key is absent.
std::optional<juce::String> storedOnDisk(const juce::File& settingsFile, const char* key)
{
    const auto xml = juce::parseXML(settingsFile);
    if (xml == nullptr)
        return std::nullopt;
    for (auto* value : xml->getChildWithTagNameIterator("VALUE"))
        if (value->getStringAttribute("name") == key)
            return value->getStringAttribute("val");
    return std::nullopt;
}
} // namespace

// A click anywhere on the picture finds its region on the page shown, whatever mouse button
// pressed; outside every region, or on a region's border, it does nothing at all.
TEST_F(EditorTest, ClicksRunTheCommandOfTheRegionUnderThem)
{
    auto editor = openEditor();
    HostEar host(*processor);

    clickAt(*editor, 30, 130); // algorithm tile 1
    EXPECT_FLOAT_EQ(parameterValue(P::algorithm), 1.0f);
    EXPECT_TRUE(processor->editorLink().takeResetRequest());

    clickAt(*editor, 500, 360, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)); // Black-Scholes
    EXPECT_FLOAT_EQ(parameterValue(P::algorithm), (float) Algorithm::blackScholes);

    host.events.clear();
    processor->editorLink().takeResetRequest();
    for (const auto& point : { juce::Point<int>(25, 130), juce::Point<int>(124, 130), juce::Point<int>(300, 505),
                               juce::Point<int>(0, 0), juce::Point<int>(679, 639), juce::Point<int>(-5, 300) })
        clickAt(*editor, point.x, point.y);
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(processor->editorLink().resetIsRequested());
    EXPECT_EQ(editor->getPage(), E::main);
    EXPECT_FLOAT_EQ(parameterValue(P::algorithm), (float) Algorithm::blackScholes);

    // The same point on another page is another region, or none.
    editor->showPage(E::sidechainInactive);
    clickAt(*editor, 30, 130);
    EXPECT_FLOAT_EQ(parameterValue(P::sideChainMode), 0.0f);
    EXPECT_FLOAT_EQ(parameterValue(P::algorithm), (float) Algorithm::blackScholes);
    editor->showPage(E::expert);
    EXPECT_EQ(editor->commandAt(30, 130), C::none);

    // The meter column on every page.
    for (const auto page : allEditorPages)
    {
        editor->showPage(page);
        EXPECT_EQ(editor->commandAt(600, 100), C::toggleMeters) << page;
    }
}

// Each parameter a command sets reaches the host as one gesture of the user's, at once: begin,
// the value, end, in the command's order, with the reset request raised before.
TEST_F(EditorTest, CommandsSetParametersAsTheUsersGestures)
{
    setParameter(P::algorithm, 6.0f);
    auto editor = openEditor();

    const struct
    {
        EditorCommand command;
        std::vector<std::pair<int, float>> values;
        std::vector<std::string> events;
        bool reset;
    } cases[] = {
        { R::attack.at(1), { { P::attackTime, 12.0f } }, { "begin 3", "set 3", "end 3" }, false },
        { C::lastRelease, { { P::releaseTime, 400.0f } }, { "begin 4", "set 4", "end 4" }, false },
        { R::algorithms.commandOf(Algorithm::linear),
          { { P::algorithm, 3.0f }, { P::preset, 0.0f } },
          { "begin 5", "set 5", "end 5", "begin 17", "set 17", "end 17" },
          true },
        { R::sideChainModes.commandOf(7), { { P::sideChainMode, 7.0f } }, { "begin 12", "set 12", "end 12" }, true },
        { C::feedForward, { { P::allowFeedback, 0.0f } }, { "begin 21", "set 21", "end 21" }, true },
        { C::feedback, { { P::allowFeedback, 1.0f } }, { "begin 21", "set 21", "end 21" }, true },
        { C::expertPage, { { P::preset, 0.0f } }, { "begin 17", "set 17", "end 17" }, false },
        { R::themes.commandOf(5), { { P::theme, 5.0f } }, { "begin 10", "set 10", "end 10" }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE("command " + std::to_string(commandNumber(c.command)));
        HostEar host(*processor);
        processor->editorLink().takeResetRequest();
        editor->handleCommand(c.command);

        EXPECT_EQ(host.events, c.events);
        EXPECT_EQ(processor->editorLink().resetIsRequested(), c.reset);
        // The editor only asks; the processor lowers the fade when it serves the request.
        EXPECT_EQ(ProcessorTestAccess::fadeGain(*processor), 1.0);
        for (const auto& [number, value] : c.values)
        {
            EXPECT_FLOAT_EQ(parameterValue(number), value) << "parameter " << number;
            EXPECT_DOUBLE_EQ(editor->getSlider(number).getValue(), value) << "slider " << number;
        }
        editor->showPage(E::main);
    }
}

// A value set by a click is the parameter's as soon as the click is handled: a window closed at
// once loses nothing, though no message was delivered in between.
TEST_F(EditorTest, AClickedValueSurvivesTheWindowClosingAtOnce)
{
    auto editor = openEditor();
    editor->handleCommand(R::algorithms.commandOf(Algorithm::chaos));
    editor->handleCommand(C::lastAttack);
    editor.reset();

    EXPECT_FLOAT_EQ(parameterValue(P::algorithm), 7.0f);
    EXPECT_FLOAT_EQ(parameterValue(P::attackTime), 240.0f);
}

// The reset request is the editor's; serving it, and fading the processed signal back in, is
// the processor's, at its next block.
TEST_F(EditorTest, TheProcessorServesTheResetRequestAndFadesItself)
{
    processor->prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(4, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);

    auto editor = openEditor();
    editor->handleCommand(C::firstAlgorithm); // also when the algorithm stays as it was
    EXPECT_TRUE(processor->editorLink().resetIsRequested());
    EXPECT_EQ(ProcessorTestAccess::fadeGain(*processor), 1.0);

    processor->processBlock(buffer, midi);
    EXPECT_FALSE(processor->editorLink().resetIsRequested());
    EXPECT_LT(ProcessorTestAccess::fadeGain(*processor), 1.0);
}

// Every preset circle applies the preset of the selected algorithm, for all 64 pairs of the
// factory table, each value brought into its parameter's range (Lambda's 1.6 of "Clean &
// Balanced" sets 1); an algorithm without presets gets "Preset" and nothing else.
TEST_F(EditorTest, PresetCirclesApplyThePresetsOfTheSelectedAlgorithm)
{
    const struct
    {
        int parameter;
        double FactoryPreset::*field;
    } appliedValues[] = {
        { P::kappa, &FactoryPreset::kappa },         { P::gamma, &FactoryPreset::gamma },
        { P::lambda, &FactoryPreset::lambda },       { P::theta, &FactoryPreset::theta },
        { P::feedback, &FactoryPreset::feedback },   { P::feedbackTilt, &FactoryPreset::tilt },
        { P::ceiling, &FactoryPreset::ceiling },     { P::attackTime, &FactoryPreset::attack },
        { P::releaseTime, &FactoryPreset::release }, { P::internalTrim, &FactoryPreset::trim },
    };

    auto editor = openEditor();
    const auto table = readFactoryPresetTable();
    ASSERT_EQ(table.size(), 64u);

    for (const auto& preset : table)
    {
        SCOPED_TRACE(preset.description.toStdString() + ", algorithm " + std::to_string(preset.algorithm) + " preset " +
                     std::to_string(preset.presetNumber));
        setParameter(P::algorithm, (float) preset.algorithm);
        editor->handleCommand(R::presets.commandOf(preset.presetNumber));

        EXPECT_FLOAT_EQ(parameterValue(P::preset), (float) preset.presetNumber);
        EXPECT_FLOAT_EQ(parameterValue(P::algorithm), (float) preset.algorithm);
        for (const auto& applied : appliedValues)
        {
            const auto& range = parameter(applied.parameter).getNormalisableRange();
            EXPECT_NEAR(parameterValue(applied.parameter), range.snapToLegalValue((float) (preset.*applied.field)),
                        1.0e-4)
                << "parameter " << applied.parameter;
        }
    }

    setParameter(P::algorithm, 9.0f);
    std::vector<float> before;
    for (int number = 0; number < P::count; ++number)
        before.push_back(parameterValue(number));
    HostEar host(*processor);

    editor->handleCommand(R::presets.commandOf(3));
    EXPECT_EQ(host.events, (std::vector<std::string> { "begin 17", "set 17", "end 17" }));
    for (int number = 0; number < P::count; ++number)
        EXPECT_FLOAT_EQ(parameterValue(number), number == P::preset ? 3.0f : before[(size_t) number])
            << "parameter " << number;
}

// The expert tab shows the knobs of the selected algorithm; the side-chain tab opens the page
// that fits the input; every page tab ends "Preset" only where it says so.
TEST_F(EditorTest, PageTabsOpenTheirPagesWithTheirKnobs)
{
    setParameter(P::preset, 4.0f);
    setParameter(P::algorithm, (float) Algorithm::blackScholes);
    auto editor = openEditor();

    editor->handleCommand(C::expertPage);
    EXPECT_EQ(editor->getPage(), E::expertBlackScholes);
    EXPECT_FLOAT_EQ(parameterValue(P::preset), 0.0f);
    for (int shown : { P::kappa, P::gamma, P::lambda, P::theta, P::stereoLink, P::feedback, P::ceiling })
        EXPECT_TRUE(editor->getSlider(shown).isVisible()) << shown;
    for (int hidden : { P::attackTime, P::releaseTime, P::sideChainGain })
        EXPECT_FALSE(editor->getSlider(hidden).isVisible()) << hidden;
    EXPECT_TRUE(screenShown(*editor));

    setParameter(P::algorithm, 5.0f);
    editor->handleCommand(C::mainPage);
    EXPECT_FALSE(screenShown(*editor));
    editor->handleCommand(C::expertPage);
    EXPECT_EQ(editor->getPage(), E::expert);
    EXPECT_FALSE(editor->getSlider(P::kappa).isVisible());
    EXPECT_FALSE(editor->getSlider(P::gamma).isVisible());
    EXPECT_TRUE(editor->getSlider(P::attackTime).isVisible());

    editor->handleCommand(C::sideChainPage);
    EXPECT_EQ(editor->getPage(), E::sidechainInactive);
    EXPECT_TRUE(editor->getSlider(P::sideChainGain).isVisible());
    EXPECT_FALSE(screenShown(*editor));
    EXPECT_FALSE(editor->getSlider(P::theta).isVisible());

    // The host turns the side-chain input on: the next tick of the window's timer shows the page
    // with EXT.
    processor->editorLink().publishSideChainActive(true);
    editor->timerCallback();
    EXPECT_EQ(editor->getPage(), E::sidechain);
    EXPECT_TRUE(editor->getSlider(P::sideChainGain).isVisible());
    processor->editorLink().publishSideChainActive(false);
    editor->timerCallback();
    EXPECT_EQ(editor->getPage(), E::sidechainInactive);

    editor->handleCommand(C::settingsPage);
    EXPECT_EQ(editor->getPage(), E::settings);
    EXPECT_FALSE(editor->getSlider(P::sideChainGain).isVisible());
    editor->handleCommand(C::creditsPage);
    EXPECT_EQ(editor->getPage(), E::credits);
    clickAt(*editor, 300, 300); // the credits page's body
    EXPECT_EQ(editor->getPage(), E::main);
    for (int number = 0; number < P::count; ++number)
        EXPECT_EQ(editor->getSlider(number).isVisible(),
                  number == P::inputGain || number == P::mixWet || number == P::outputGain)
            << number;
}

// EXT and MAIN flip their switches; EXT exists only while the side-chain input carries signal, and
// the two clicks of a double-click flip twice.
TEST_F(EditorTest, SideChainSwitchesToggle)
{
    auto editor = openEditor();
    processor->editorLink().publishSideChainActive(true);
    editor->showPage(E::sidechain);
    const auto ext = centreOf(C::toggleExtSideChain, E::sidechain);

    clickAt(*editor, ext.x, ext.y);
    EXPECT_FLOAT_EQ(parameterValue(P::extSideChain), 1.0f);
    clickAt(*editor, ext.x, ext.y);
    EXPECT_FLOAT_EQ(parameterValue(P::extSideChain), 0.0f);
    clickAt(*editor, ext.x, ext.y, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1);
    clickAt(*editor, ext.x, ext.y, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 2);
    EXPECT_FLOAT_EQ(parameterValue(P::extSideChain), 0.0f);

    const auto main = centreOf(C::toggleScEqToMain, E::sidechainInactive);
    processor->editorLink().publishSideChainActive(false);
    editor->showPage(E::sidechainInactive);
    processor->editorLink().takeResetRequest();
    clickAt(*editor, ext.x, ext.y);
    EXPECT_FLOAT_EQ(parameterValue(P::extSideChain), 0.0f) << "no EXT without a side-chain input";
    EXPECT_FALSE(processor->editorLink().resetIsRequested());
    clickAt(*editor, main.x, main.y);
    EXPECT_FLOAT_EQ(parameterValue(P::scEqToMain), 1.0f);
    EXPECT_TRUE(processor->editorLink().resetIsRequested());
}

// OFF and 4X switch oversampling and tell the host the latency that goes with it at once, once.
TEST_F(EditorTest, OversamplingTilesReportTheLatencyTheHostSees)
{
    processor->prepareToPlay(48000.0, 512);
    const int oversampledLatency = processor->editorLink().latencyFor(true);
    ASSERT_GT(oversampledLatency, 0);
    ASSERT_EQ(processor->getLatencySamples(), oversampledLatency) << "oversampling is on by default";

    auto editor = openEditor();
    editor->showPage(E::settings);
    HostEar host(*processor);

    editor->handleCommand(C::oversamplingOff);
    EXPECT_FLOAT_EQ(parameterValue(P::oversampling), 0.0f);
    EXPECT_EQ(processor->getLatencySamples(), 0);
    EXPECT_EQ(host.latencyChanges, 1);
    EXPECT_TRUE(processor->editorLink().takeResetRequest());

    editor->handleCommand(C::oversampling4x);
    editor->handleCommand(C::oversampling4x);
    EXPECT_FLOAT_EQ(parameterValue(P::oversampling), 1.0f);
    EXPECT_EQ(processor->getLatencySamples(), oversampledLatency);
    EXPECT_EQ(host.latencyChanges, 2) << "the second click changes nothing the host sees";
    EXPECT_TRUE(processor->editorLink().resetIsRequested());
}

// The audio thread follows every switch of "Oversampling" by itself, and tells the host the new
// latency from a timer: a switch the editor has told the host about already is not told again,
// one made by automation is.
TEST_F(EditorTest, AnOversamplingClickIsToldToTheHostOnce)
{
    processor->prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(4, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    // Delivers messages for a while (the reporter's timer ticks every 50 ms), or until `done`.
    const auto serveTimersUntil = [](juce::uint32 ms, const std::function<bool()>& done)
    {
        const auto end = juce::Time::getMillisecondCounter() + ms;
        while (juce::Time::getMillisecondCounter() < end && !done())
        {
            dispatchPendingMessages();
            juce::Thread::sleep(5);
        }
    };

    auto editor = openEditor();
    HostEar host(*processor);
    editor->handleCommand(C::oversamplingOff);
    ASSERT_EQ(host.latencyChanges, 1);
    processor->processBlock(buffer, midi);
    serveTimersUntil(300, [&] { return host.latencyChanges != 1; });
    EXPECT_EQ(host.latencyChanges, 1);
    EXPECT_EQ(processor->getLatencySamples(), 0);
    EXPECT_LT(ProcessorTestAccess::fadeGain(*processor), 1.0) << "the click's reset fades the sound in";

    setParameter(P::oversampling, 1.0f); // as the host's automation
    processor->processBlock(buffer, midi);
    serveTimersUntil(5000, [&] { return host.latencyChanges == 2; });
    EXPECT_EQ(host.latencyChanges, 2);
    EXPECT_EQ(processor->getLatencySamples(), processor->editorLink().latencyFor(true));
}

// Theme tiles set the instance's "Theme"; in the global scope they also store the choice for
// every instance. The scope tiles store the scope. The window shows the theme of the scope.
TEST_F(EditorTest, ThemeTilesFollowTheScopeIntoTheSettingsFile)
{
    auto editor = openEditor();
    ASSERT_TRUE(editor->usesGlobalTheme());
    editor->showPage(E::settings);

    editor->handleCommand(C::themeScopeInstance);
    EXPECT_FALSE(editor->usesGlobalTheme());
    EXPECT_EQ(storedOnDisk(settingsFile(), themeScopeSettingKey), juce::String("instance"));

    editor->handleCommand(R::themes.commandOf(9));
    EXPECT_FLOAT_EQ(parameterValue(P::theme), 9.0f);
    EXPECT_EQ(storedOnDisk(settingsFile(), themeSettingKey), std::nullopt);
    EXPECT_EQ(editor->getGlobalThemeIndex(), 0);

    editor->handleCommand(C::themeScopeGlobal);
    EXPECT_TRUE(editor->usesGlobalTheme());
    EXPECT_EQ(storedOnDisk(settingsFile(), themeScopeSettingKey), juce::String("global"));

    editor->handleCommand(R::themes.commandOf(6));
    EXPECT_FLOAT_EQ(parameterValue(P::theme), 6.0f);
    EXPECT_EQ(storedOnDisk(settingsFile(), themeSettingKey), juce::String("6"));
    EXPECT_EQ(editor->getGlobalThemeIndex(), 5);

    // Another instance's editor opens on the stored global choice.
    setParameter(P::theme, 2.0f);
    editor.reset();
    editor = openEditor();
    EXPECT_TRUE(editor->usesGlobalTheme());
    EXPECT_EQ(editor->getGlobalThemeIndex(), 5);
}

TEST_F(EditorTest, TheMeterColumnTogglesTheMeters)
{
    auto editor = openEditor();
    ASSERT_TRUE(editor->areMetersShown());
    for (const auto page : { E::main, E::credits })
    {
        editor->showPage(page);
        clickAt(*editor, 600, 100);
        EXPECT_FALSE(editor->areMetersShown()) << page;
        clickAt(*editor, 600, 100);
        EXPECT_TRUE(editor->areMetersShown()) << page;
    }
}
