#include "EditorFixture.h"

#include "editor/EditorCommands.h"

#include <cmath>

namespace
{
namespace C = EditorCommand;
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

    const auto write = [&folder](const juce::Image& image, int theme, int page)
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
    constexpr int baseTheme = 1;

    // The expert pages and the credits look the same under every theme.
    for (const int algorithmTile : std::initializer_list<int> { C::firstAlgorithm + 1, C::lastAlgorithm })
    {
        editor->handleCommand(algorithmTile);
        editor->handleCommand(C::expertPage);
        for (size_t repaint = 0; repaint < LevelHistory::length; ++repaint)
        {
            tone.runOneRepaint();
            renderEditor(*editor);
        }
        write(renderEditor(*editor), baseTheme, editor->getPage());
    }
    editor->handleCommand(C::creditsPage);
    write(renderEditor(*editor), baseTheme, EditorPage::credits);

    // A user's choices: the Log2 tile and its third preset, an equaliser setting, the key input
    // and the equaliser on the signal.
    editor->handleCommand(C::mainPage);
    editor->handleCommand(C::firstAlgorithm + 1);
    editor->handleCommand(C::firstPreset + 2);
    editor->handleCommand(C::sideChainPage);
    editor->handleCommand(C::firstSideChainMode + 3);
    editor->handleCommand(C::toggleExtSideChain);
    editor->handleCommand(C::toggleScEqToMain);
    tone.runSeconds(1.1);

    for (int theme = baseTheme; theme <= Themes::lastBuiltInVariant; ++theme)
    {
        setParameter(ParameterNumber::theme, (float) theme);
        for (int page : { EditorPage::main, EditorPage::sidechain, EditorPage::settings })
        {
            editor->showPage(page);
            tone.runOneRepaint();
            write(renderEditor(*editor), theme, page);
        }
        editor->showPage(EditorPage::sidechain);
        processor->editorLink().publishSideChainActive(false); // as a host that turned the side-chain input off
        write(renderEditor(*editor), theme, EditorPage::sidechainInactive);
    }
}
