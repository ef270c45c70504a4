#pragma once

#include <juce_graphics/juce_graphics.h>

constexpr juce::uint32 guiErrorColour = 0xff555555;
constexpr float guiErrorTextHeight = 24.0f;
constexpr const char* guiErrorText = "GUI error";

// Draws a page's picture stretched over `area` (the pictures hold twice the window's pixels), or
// the grey "GUI error" screen when the picture is null.
void drawPageBackground(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area,
                        const juce::Font& font);

// Grey over the whole clip area, with "GUI error" in white at the top centre of `area`.
void drawGuiError(juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font);
