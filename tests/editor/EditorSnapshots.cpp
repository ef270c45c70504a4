#include "EditorFixture.h"

#include "editor/EditorCommands.h"

#include <cmath>

namespace
{
using C = EditorCommand;
namespace R = CommandRows;
} // namespace

// Writes the window as the editor draws it while it processes a tone: every page of the base
// theme, and under every other built-in theme each page that looks different there (its own main
// page, and the pages whose outlines take its colour). Every run leaves them in the build folder
// for a look by eye; SINEWHORL_EDITOR_SNAPSHOTS names another folder (docs/editor holds the
// committed ones).
TEST_F(EditorTest, WritesEveryPageAndThemeAsTheWindowShowsIt)
{
    const char* asked = std::getenv("SINEWHORL_EDITOR_SNAPSHOTS");
    const char* folderName = asked != nullptr ? asked : "editor-snapshots";

    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(folderName));
    ASSERT_TRUE(folder.createDirectory());

    const auto write = [&folder](const juce::Image& image, int theme, EditorPage page)
    {
        const auto name = "theme" + juce::String(theme) + "-" + pagePictureNames[page];
        const auto file = folder.getChildFile(name);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk()) << name;
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream)) << name;
    };

    storeSetting(themeScopeSettingKey, "instance");
    SteppedTone tone(*processor);
    auto editor = openEditor();
    constexpr int baseTheme = firstThemeNumber;

    // The window as it is after the next tick of its timer, which reads what the audio thread
    // published.
    const auto shown = [&editor]
    {
        editor->timerCallback();
        return renderEditor(*editor);
    };

    // The expert pages and the credits look the same under every theme.
    for (const auto algorithmTile : { R::algorithms.commandOf(Algorithm::log2), C::lastAlgorithm })
    {
        editor->handleCommand(algorithmTile);
        editor->handleCommand(C::expertPage);
        for (size_t repaint = 0; repaint < LevelHistory::length; ++repaint)
        {
            tone.runOneRepaint();
            shown();
        }
        write(shown(), baseTheme, editor->getPage());
    }
    editor->handleCommand(C::creditsPage);
    write(shown(), baseTheme, EditorPage::credits);

    // A user's choices: the Log2 tile and its third preset, an equaliser setting, the key input
    // and the equaliser on the signal.
    editor->handleCommand(C::mainPage);
    editor->handleCommand(R::algorithms.commandOf(Algorithm::log2));
    editor->handleCommand(R::presets.commandOf(3));
    editor->handleCommand(C::sideChainPage);
    editor->handleCommand(R::sideChainModes.commandOf(3));
    editor->handleCommand(C::toggleExtSideChain);
    editor->handleCommand(C::toggleScEqToMain);
    tone.runSeconds(1.1);

    for (int index = 0; index < themeCount; ++index)
    {
        if (themeRow(index).source == ThemeSource::user)
            continue;
        const int theme = firstThemeNumber + index;
        setParameter(ParameterNumber::theme, (float) theme);
        for (const auto page : { EditorPage::main, EditorPage::sidechain, EditorPage::settings })
        {
            editor->showPage(page);
            tone.runOneRepaint();
            write(shown(), theme, page);
        }
        editor->showPage(EditorPage::sidechain);
        processor->editorLink().publishSideChainActive(false); // as a host that turned the side-chain input off
        write(shown(), theme, EditorPage::sidechainInactive);
    }
}
