#pragma once

#include "PictureSource.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <vector>

// The background pictures one editor shows, by theme and page. A picture is fetched the first
// time its page is shown under its theme and then kept: an editor shows the same picture for its
// whole life, even when a user's file changes meanwhile (the next editor shows the new one).
class ThemePictures
{
public:
    // Where pictures come from: the process's shared picture library unless told otherwise.
    using Fetch = std::function<juce::Image(const PictureSource&)>;

    ThemePictures();
    explicit ThemePictures(Fetch fetchPicture);

    // The picture a page shows under a theme (an index of the theme table; one outside it counts
    // as the nearest theme): the theme's own, else the base theme's. A null image when there is
    // none.
    juce::Image background(int themeIndex, EditorPage page);

    // Whether the picture of a theme's page has been fetched yet.
    bool hasFetched(int themeIndex, EditorPage page) const;

private:
    juce::Image own(int themeIndex, EditorPage page);

    Fetch fetch;
    std::vector<PerPage<std::optional<juce::Image>>> fetched; // by theme index
};
