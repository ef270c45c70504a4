#pragma once

#include <juce_graphics/juce_graphics.h>

constexpr juce::uint32 guiErrorColour = 0xff555555;
constexpr float guiErrorTextHeight = 24.0f;
constexpr const char* guiErrorText = "GUI error";

// Draws a page's picture stretched over the window, or the grey "GUI error" screen when there is
// no picture. The pictures hold twice the window's pixels; resampling one to the screen's pixels
// costs several milliseconds, so the resampled copy (shared by every editor through the picture
// library) is kept and redrawn pixel for pixel until the page, the theme or the screen's pixel
// density changes.
class PageBackground
{
public:
    void draw(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area, const juce::Font& font);

private:
    const juce::Image& prepare(const juce::Image& picture, juce::Rectangle<int> area, float pixelScale);

    juce::Image source;
    juce::Image prepared;
    juce::Rectangle<int> preparedArea;
    float preparedScale = 0.0f;
};

// Grey over the whole clip area, with "GUI error" in white at the top centre of `area`.
void drawGuiError(juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font);
