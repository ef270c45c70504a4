#include "Background.h"

#include <cmath>

void PageBackground::draw(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area,
                          const juce::Font& font)
{
    if (picture.isNull())
    {
        drawGuiError(g, area, font);
        return;
    }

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
    if (width <= 0 || height <= 0 || (width == picture.getWidth() && height == picture.getHeight()))
    {
        prepared = picture;
        return prepared;
    }

    prepared = juce::Image(juce::Image::RGB, width, height, false);
    juce::Graphics g(prepared);
    g.drawImage(picture, prepared.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return prepared;
}

void drawGuiError(juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font)
{
    g.fillAll(juce::Colour(guiErrorColour));
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(guiErrorTextHeight));
    g.drawFittedText(guiErrorText, area, juce::Justification::centredTop, 1);
}
