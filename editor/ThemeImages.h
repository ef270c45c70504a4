#pragma once

#include "EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The pictures of one theme, one per page; a null image where the theme has no picture of its
// own for that page. Copies share the images.
struct ThemeImages
{
    std::array<juce::Image, EditorPage::count> pages;
};

// The twelve themes: the base theme with every page, themes 2 to 8 with their built-in main
// page, themes 9 to 12 with the user's picture files where they load.
std::vector<ThemeImages> makeThemes();

// User theme `number` (1 to 4): its main page is the file "user<number>_main.png" beside the
// preset file when that is a picture the editor accepts; every other page is null.
ThemeImages loadUserTheme(int number);

// The picture a page shows under a theme: the theme's own, else the base theme's, and the base
// theme's credits page whatever the theme. A null image when there is none (or the page is
// unknown).
juce::Image chooseBackground(const std::vector<ThemeImages>& themes, int themeIndex, int page);
