/*
 * Builds the pictures of every theme from the theme table and picks the background a page shows.
 * makeThemes turns each table row into one record according to its source. The base row decodes
 * every page from the built-in resources, and built-in rows decode only their main page. User rows
 * load a numbered file beside the preset file. chooseBackground falls back to the first record for
 * a page the chosen theme lacks, and it always uses the first record for the credits page.
 */
#include "ThemeImages.h"

#include "BuiltInResources.h"
#include "ThemeChoice.h"
#include "UserPicture.h"
#include "presets/PresetFile.h"

namespace
{
ThemeImages makeTheme(const ThemeRow& row)
{
    ThemeImages theme;
    switch (row.source)
    {
        case ThemeSource::base:
            for (const auto page : allEditorPages)
                theme.pages[page] = decodeBuiltInPicture(pagePictureNames[page]);
            break;
        case ThemeSource::builtIn: theme.pages[EditorPage::main] = decodeBuiltInPicture(row.mainPicture); break;
        // A user row replaces the whole record, so every page but main stays null.
        case ThemeSource::user: theme = loadUserTheme(row.userFile); break;
    }
    return theme;
}
} // namespace

std::vector<ThemeImages> makeThemes()
{
    std::vector<ThemeImages> themes;
    themes.reserve((size_t) themeCount);
    for (const auto& row : themeTable)
        themes.push_back(makeTheme(row));
    return themes;
}

juce::String userPictureFileName(int number)
{
    return "user" + juce::String(number) + "_main.png";
}

ThemeImages loadUserTheme(int number)
{
    ThemeImages theme;
    const auto presetFile = getPresetFile();

    // No per-user folder: a child of the empty File would lie at the root of the file system.
    if (presetFile == juce::File())
        return theme;

    // Number 3, for example, reads "user3_main.png" in the preset file's folder.
    const auto file = presetFile.getParentDirectory().getChildFile(userPictureFileName(number));
    theme.pages[EditorPage::main] = loadUserPicture(file);
    return theme;
}

juce::Image chooseBackground(const std::vector<ThemeImages>& themes, int themeIndex, EditorPage page)
{
    if (themes.empty())
        return {};

    const auto& base = themes.front().pages[page];
    // Clamping bounds the index by the theme count; the size check below still guards a list
    // shorter than that count.
    const auto index = (size_t) clampThemeIndex(themeIndex);

    if (page == EditorPage::credits || index >= themes.size())
        return base;

    const auto& own = themes[index].pages[page];
    // A null own picture, such as a user file that failed to load, shows the first record's page
    // instead.
    return own.isValid() ? own : base;
}
