/*
 * Maps a theme and a page to the picture that theme supplies itself: the base theme names one for
 * every page through pagePictureNames, built-in and user themes only for the main page.
 */
#include "PictureSource.h"

#include "EditorLayout.h"

std::optional<PictureSource> ownPictureOf(const ThemeRow& theme, EditorPage page) noexcept
{
    switch (theme.source)
    {
        case ThemeSource::base: return PictureSource::embedded(pagePictureNames[page]);
        case ThemeSource::builtIn:
            if (page == EditorPage::main)
                return PictureSource::embedded(theme.mainPicture);
            break;
        case ThemeSource::user:
            if (page == EditorPage::main)
                return PictureSource::userPicture(theme.userFile);
            break;
    }
    return std::nullopt;
}
