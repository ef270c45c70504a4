#pragma once

#include "ArtCanvas.h"
#include "EditorPage.h"

#include <optional>
#include <vector>

// One generated picture with what the tests need to know about it.
struct Picture
{
    juce::String name;
    std::optional<EditorPage> page; // the editor page it shows; none for the knob
    int theme;                      // its theme number; 0 for the knob
    juce::Image image;
    std::vector<TextMark> texts;
    std::vector<ShapeMark> shapes;
};

// Every picture the plug-in embeds, in a fixed order: the base theme's pages, the main page of
// every other built-in theme, the knob. The faces must be loaded.
std::vector<Picture> renderPictures();

// Writes a picture as PNG; false if the file cannot be written.
bool writePng(const juce::Image& image, const juce::File& file);
