#include "EditorFixture.h"

// Writes the window as the editor draws it, every page of the base theme and the main page of
// every built-in theme. Every run leaves them in the build folder for a look by eye;
// SINEWHORL_EDITOR_SNAPSHOTS names another folder (docs/editor holds the committed ones).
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
    auto editor = openEditor();

    for (int page = 0; page < EditorPage::count; ++page)
    {
        setParameter(ParameterNumber::algorithm, page == EditorPage::expertBlackScholes ? 15.0f : 1.0f);
        editor->showPage(page);
        write(renderEditor(*editor), juce::String("page-") + pagePictureNames[page]);
    }

    editor->showPage(EditorPage::main);
    for (int theme = Themes::firstBuiltInVariant; theme <= Themes::lastBuiltInVariant; ++theme)
    {
        setParameter(ParameterNumber::theme, (float) theme);
        write(renderEditor(*editor), "theme" + juce::String(theme) + "-main.png");
    }
}
