#pragma once

#include "EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The pictures of one theme, one per page; a null image where the theme has no picture of its
// own for that page. Copies share the images.
struct ThemeImages
{
    PerPage<juce::Image> pages;
};

// One record per row of the theme table: the base theme with every page, the built-in themes
// with their main page, the user themes with the user's picture files where they load.
std::vector<ThemeImages> makeThemes();

// The file name of user picture `number`: "user<number>_main.png".
juce::String userPictureFileName(int number);

// User theme picture `number`: its main page is the file userPictureFileName(number) beside the
// preset file when that is a picture the editor accepts; every other page is null.
ThemeImages loadUserTheme(int number);

// The picture a page shows under a theme: the theme's own, else the base theme's, and the base
// theme's credits page whatever the theme. A null image when there is none.
juce::Image chooseBackground(const std::vector<ThemeImages>& themes, int themeIndex, EditorPage page);
