/*
 * Draws a page picture through a one-entry cache. draw asks prepare for a copy resampled to the
 * screen's physical pixels, and prepare rebuilds that copy only when the picture, the area or the
 * pixel scale differs from the last call.
 */
#include "Background.h"

#include "PictureLibrary.h"

#include <cmath>

void PageBackground::draw(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area,
                          const juce::Font& font)
{
    if (picture.isNull())
    {
        drawGuiError(g, area, font);
        return;
    }

    // The physical scale makes the copy match device pixels. For example, a 680-wide area at scale
    // 1.5 gives a 1020-pixel-wide copy, which stretchToFit then lays one to one.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    g.drawImage(prepare(picture, area, scale), area.toFloat(), juce::RectanglePlacement::stretchToFit);
}

const juce::Image& PageBackground::prepare(const juce::Image& picture, juce::Rectangle<int> area, float pixelScale)
{
    if (picture == source && area == preparedArea && pixelScale == preparedScale)
        return prepared;

    source = picture;
    preparedArea = area;
    preparedScale = pixelScale;

    const auto width = juce::roundToInt((float) area.getWidth() * pixelScale);
    const auto height = juce::roundToInt((float) area.getHeight() * pixelScale);
    // An empty area or a zero scale leaves no size to resample to, so the picture is kept as it
    // is.
    prepared = width > 0 && height > 0 ? PictureLibrary::getInstance()->scaled(picture, width, height) : picture;
    return prepared;
}

void drawGuiError(juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font)
{
    g.fillAll(juce::Colour(guiErrorColour));
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(guiErrorTextHeight));
    g.drawFittedText(guiErrorText, area, juce::Justification::centredTop, 1);
}
