#include "Background.h"

void drawPageBackground(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area,
                        const juce::Font& font)
{
    if (picture.isNull())
    {
        drawGuiError(g, area, font);
        return;
    }

    g.drawImage(picture, area.toFloat(), juce::RectanglePlacement::stretchToFit);
}

void drawGuiError(juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font)
{
    g.fillAll(juce::Colour(guiErrorColour));
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(guiErrorTextHeight));
    g.drawFittedText(guiErrorText, area, juce::Justification::centredTop, 1);
}
