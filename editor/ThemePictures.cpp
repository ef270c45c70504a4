/*
 * Keeps one editor's background pictures by theme and page, fetched on first request through a
 * replaceable function that defaults to the shared picture library. background asks own for the
 * clamped theme and falls back to theme 0's page, which may itself be null.
 */
#include "ThemePictures.h"

#include "PictureLibrary.h"
#include "ThemeChoice.h"

ThemePictures::ThemePictures()
    : ThemePictures([](const PictureSource& source) { return PictureLibrary::getInstance()->fetch(source); })
{
}

ThemePictures::ThemePictures(Fetch fetchPicture) : fetch(std::move(fetchPicture)), fetched((size_t) themeCount) {}

juce::Image ThemePictures::background(int themeIndex, EditorPage page)
{
    const auto ownPicture = own(clampThemeIndex(themeIndex), page);
    return ownPicture.isValid() ? ownPicture : own(0, page);
}

bool ThemePictures::hasFetched(int themeIndex, EditorPage page) const
{
    return fetched[(size_t) clampThemeIndex(themeIndex)][page].has_value();
}

juce::Image ThemePictures::own(int themeIndex, EditorPage page)
{
    auto& slot = fetched[(size_t) themeIndex][page];
    if (!slot.has_value())
    {
        const auto source = ownPictureOf(themeRow(themeIndex), page);
        // A row without a source stores a null image, so it is never fetched again.
        slot = source.has_value() ? fetch(*source) : juce::Image();
    }
    return *slot;
}
