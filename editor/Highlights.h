#pragma once

#include "EditorCommands.h"
#include "EditorPage.h"
#include "EditorValues.h"

#include <array>
#include <cstdint>

// Which regions the window outlines as the current choice of its menus, and how.

// The command whose region marks `value` of the parameter `key` (a logical parameter number):
// the attack and release circles by the steps of their menus, the numbered menus by offset;
// EditorCommand::none for a parameter without a menu.
EditorCommand commandForParameterValue(int key, int value) noexcept;

// The commands outlined on a page, in drawing order; the rest of the array is unused.
struct HighlightList
{
    std::array<EditorCommand, 5> commands {};
    int count = 0;

    void add(EditorCommand command) noexcept { commands[(std::size_t) count++] = command; }
};

HighlightList highlightedCommands(EditorPage page, const EditorValues& values, bool useGlobalTheme,
                                  int globalThemeIndex);

// The colour and the line thickness of tile outlines in a theme (a theme index); an index outside
// the themes has white outlines of the thin kind.
struct HighlightLook
{
    std::uint32_t colour; // ARGB
    int tileThickness;
};

HighlightLook highlightLookForTheme(int themeIndex) noexcept;

// Outline geometry by region style.
namespace HighlightGeometry
{
constexpr float ringInset = 4.0f;
constexpr float ringThickness = 9.0f;
constexpr std::uint32_t ringColour = 0xffffffff;
constexpr float tileCorner = 10.0f;
constexpr float smallCorner = 4.0f;
constexpr float smallThickness = 4.0f;
} // namespace HighlightGeometry
