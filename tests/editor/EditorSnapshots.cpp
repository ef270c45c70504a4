#include "EditorFixture.h"

#include "editor/EditorCommands.h"

#include <cmath>

namespace
{
using C = EditorCommand;
namespace R = CommandRows;

// A tone that steps between a quiet and a loud level twice a second, into the main and the
// side-chain input, so the meters, the reduction and the level history all have something to show.
class SteppedTone
{
public:
    explicit SteppedTone(Processor& processorToFeed) : processor(processorToFeed)
    {
        processor.prepareToPlay(sampleRate, blockSize);
    }

    // Runs the processor for about one repaint interval of audio.
    void runOneRepaint()
    {
        constexpr int samplesPerRepaint = (int) (sampleRate * GUI::repaintIntervalMs / 1000.0);
        for (int done = 0; done < samplesPerRepaint; done += blockSize)
            runBlock();
    }

    void runSeconds(double seconds)
    {
        for (int done = 0; done < (int) (seconds * sampleRate); done += blockSize)
            runBlock();
    }

private:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void runBlock()
    {
        juce::AudioBuffer<float> buffer(processor.getTotalNumInputChannels(), blockSize);
        for (int i = 0; i < blockSize; ++i, ++position)
        {
            const bool loud = std::fmod((double) position / sampleRate, 0.5) >= 0.25;
            const double level = juce::Decibels::decibelsToGain(loud ? -4.0 : -30.0);
            const auto sample =
                (float) (level * std::sin(juce::MathConstants<double>::twoPi * 220.0 * (double) position / sampleRate));
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample(channel, i, channel < 2 ? sample : 0.5f * sample);
        }
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
    }

    Processor& processor;
    long position = 0;
};
} // namespace

// Writes the window as the editor draws it while it processes a tone: every page of the base
// theme and the main page of every built-in theme. Every run leaves them in the build folder for
// a look by eye; SINEWHORL_EDITOR_SNAPSHOTS names another folder (docs/editor holds the committed
// ones).
TEST_F(EditorTest, WritesEveryPageAndThemeAsTheWindowShowsIt)
{
    const char* asked = std::getenv("SINEWHORL_EDITOR_SNAPSHOTS");
    const char* folderName = asked != nullptr ? asked : "editor-snapshots";

    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(folderName));
    ASSERT_TRUE(folder.createDirectory());

    const auto write = [&folder](const juce::Image& image, const juce::String& name)
    {
        const auto file = folder.getChildFile(name);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk()) << name;
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream)) << name;
    };

    storeSetting(themeScopeSettingKey, "instance");
    SteppedTone tone(*processor);
    auto editor = openEditor();
    // The window as it is after the next tick of its timer, which reads what the audio thread
    // published.
    const auto shown = [&editor]
    {
        editor->timerCallback();
        return renderEditor(*editor);
    };

    // A user's choices: the Log2 tile, its third preset, then the pages one by one.
    editor->handleCommand(R::algorithms.commandOf(Algorithm::log2));
    editor->handleCommand(R::presets.commandOf(3));
    tone.runSeconds(1.1);
    write(shown(), juce::String("page-") + pagePictureNames[EditorPage::main]);

    for (const auto algorithmTile : { R::algorithms.commandOf(Algorithm::log2), C::lastAlgorithm })
    {
        editor->handleCommand(algorithmTile);
        editor->handleCommand(C::expertPage);
        for (size_t repaint = 0; repaint < LevelHistory::length; ++repaint)
        {
            tone.runOneRepaint();
            shown();
        }
        write(shown(), juce::String("page-") + pagePictureNames[editor->getPage()]);
    }

    editor->handleCommand(C::sideChainPage);
    editor->handleCommand(R::sideChainModes.commandOf(3));
    editor->handleCommand(C::toggleExtSideChain);
    editor->handleCommand(C::toggleScEqToMain);
    tone.runSeconds(0.3);
    write(shown(), juce::String("page-") + pagePictureNames[EditorPage::sidechain]);
    processor->editorLink().publishSideChainActive(false); // as a host that turned the side-chain input off
    write(shown(), juce::String("page-") + pagePictureNames[EditorPage::sidechainInactive]);

    editor->handleCommand(C::settingsPage);
    write(shown(), juce::String("page-") + pagePictureNames[EditorPage::settings]);
    editor->handleCommand(C::creditsPage);
    write(shown(), juce::String("page-") + pagePictureNames[EditorPage::credits]);

    editor->handleCommand(C::mainPage);
    editor->handleCommand(R::algorithms.commandOf(Algorithm::log2));
    editor->handleCommand(R::presets.commandOf(3));
    for (int index = 0; index < themeCount; ++index)
    {
        if (themeRow(index).source != ThemeSource::builtIn)
            continue;
        const int theme = firstThemeNumber + index;
        setParameter(ParameterNumber::theme, (float) theme);
        tone.runOneRepaint();
        write(shown(), "theme" + juce::String(theme) + "-main.png");
    }
}
