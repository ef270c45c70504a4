#pragma once

#include "EditorPage.h"
#include "ThemeTable.h"

#include <optional>

// Where a background picture comes from: an embedded file by name, or a user's picture file by
// its number.
struct PictureSource
{
    enum class Kind
    {
        builtIn,
        user,
    };

    Kind kind;
    const char* builtInName; // for builtIn
    int userFile;            // for user

    static constexpr PictureSource embedded(const char* name) noexcept { return { Kind::builtIn, name, 0 }; }
    static constexpr PictureSource userPicture(int number) noexcept { return { Kind::user, nullptr, number }; }
};

// The picture a theme has of its own for a page: every page of the base theme, the main page of
// the others. Nothing for the pages a theme takes from the base theme.
std::optional<PictureSource> ownPictureOf(const ThemeRow& theme, EditorPage page) noexcept;
