#pragma once

#include "ArtCanvas.h"

#include <vector>

// One generated picture with what the tests need to know about it.
struct Picture
{
    juce::String name;
    int page;  // the editor page it shows; -1 for the knob
    int theme; // 1 to 8; 0 for the knob
    juce::Image image;
    std::vector<TextMark> texts;
    std::vector<ShapeMark> shapes;
};

// Every picture the plug-in embeds, in a fixed order: the seven base pages, the seven theme
// main pages, the knob. The faces must be loaded.
std::vector<Picture> renderPictures();

// Writes a picture as PNG; false if the file cannot be written.
bool writePng(const juce::Image& image, const juce::File& file);
