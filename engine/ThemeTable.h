#pragma once

#include <cstddef>
#include <cstdint>

// The editor's themes, one row each, in the order of their numbers: theme n is row n − 1. The
// "Theme" parameter's range, the stored "theme" setting's clamp, the settings page's theme tiles,
// the pictures each theme shows and the colour of its outlines all follow from this table, so a
// theme is added or changed here alone. It lives beside the parameter table because the
// parameter's range is its row count; it names no framework type, so the art generator reads it
// too.

// Where a theme's main-page picture comes from. The base theme has a picture for every page;
// every other theme replaces the main page alone.
enum class ThemeSource
{
    base,    // the built-in pictures of every page
    builtIn, // a built-in main-page picture of its own
    user,    // a picture file the user placed beside the preset file
};

struct ThemeRow
{
    ThemeSource source;
    const char* mainPicture;       // built-in themes: the embedded main-page picture; nullptr otherwise
    int userFile;                  // user themes: n of the file "user<n>_main.png"; 0 otherwise
    std::uint32_t highlightColour; // ARGB of the outlines of chosen tiles
    int tileOutlineThickness;      // of those outlines
};

constexpr ThemeRow themeTable[] = {
    { ThemeSource::base, nullptr, 0, 0xffffff00, 2 },          // 1 base: yellow
    { ThemeSource::builtIn, "theme2.png", 0, 0xffffffff, 10 }, // 2 light: white
    { ThemeSource::builtIn, "theme3.png", 0, 0xffffa07a, 2 },  // 3 bronze: light salmon
    { ThemeSource::builtIn, "theme4.png", 0, 0xff4682b4, 2 },  // 4 steel blue: steel blue
    { ThemeSource::builtIn, "theme5.png", 0, 0xff808080, 2 },  // 5 black: grey
    { ThemeSource::builtIn, "theme6.png", 0, 0xffffffff, 10 }, // 6 silver: white
    { ThemeSource::builtIn, "theme7.png", 0, 0xff00ffff, 10 }, // 7 colourful: cyan
    { ThemeSource::builtIn, "theme8.png", 0, 0xffffffff, 2 },  // 8 simple: white
    { ThemeSource::user, nullptr, 1, 0xffffffff, 2 },          // 9
    { ThemeSource::user, nullptr, 2, 0xffffffff, 2 },          // 10
    { ThemeSource::user, nullptr, 3, 0xffffffff, 2 },          // 11
    { ThemeSource::user, nullptr, 4, 0xffffffff, 2 },          // 12
};

constexpr int themeCount = (int) (sizeof(themeTable) / sizeof(themeTable[0]));
constexpr int firstThemeNumber = 1;
constexpr int lastThemeNumber = firstThemeNumber + themeCount - 1;

// The row of a theme index (0 to themeCount − 1); the caller keeps the index in range.
constexpr const ThemeRow& themeRow(int themeIndex) noexcept
{
    return themeTable[(std::size_t) themeIndex];
}

static_assert(themeTable[0].source == ThemeSource::base, "theme 1 is the base theme");
