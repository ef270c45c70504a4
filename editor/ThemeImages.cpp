#include "ThemeImages.h"

#include "BuiltInResources.h"
#include "ThemeChoice.h"
#include "UserPicture.h"
#include "presets/PresetFile.h"

namespace
{
constexpr int userThemeCount = Themes::count - Themes::firstUserTheme + 1;
} // namespace

std::vector<ThemeImages> makeThemes()
{
    std::vector<ThemeImages> themes(Themes::count);

    for (int page = 0; page < EditorPage::count; ++page)
        themes[0].pages[(size_t) page] = decodeBuiltInPicture(pagePictureNames[page]);

    for (int theme = Themes::firstBuiltInVariant; theme <= Themes::lastBuiltInVariant; ++theme)
        themes[(size_t) theme - 1].pages[EditorPage::main] =
            decodeBuiltInPicture(themePictureNames[theme - Themes::firstBuiltInVariant]);

    for (int number = 1; number <= userThemeCount; ++number)
        themes[(size_t) (Themes::firstUserTheme + number - 2)] = loadUserTheme(number);

    return themes;
}

ThemeImages loadUserTheme(int number)
{
    ThemeImages theme;
    const auto presetFile = getPresetFile();

    // No per-user folder: a child of the empty File would lie at the root of the file system.
    if (presetFile == juce::File())
        return theme;

    const auto file = presetFile.getParentDirectory().getChildFile("user" + juce::String(number) + "_main.png");
    theme.pages[EditorPage::main] = loadUserPicture(file);
    return theme;
}

juce::Image chooseBackground(const std::vector<ThemeImages>& themes, int themeIndex, int page)
{
    if (themes.empty() || page < 0 || page >= EditorPage::count)
        return {};

    const auto& base = themes.front().pages[(size_t) page];
    const auto index = (size_t) clampThemeIndex(themeIndex);

    if (page == EditorPage::credits || index >= themes.size())
        return base;

    const auto& own = themes[index].pages[(size_t) page];
    return own.isValid() ? own : base;
}
