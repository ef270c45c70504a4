#pragma once

#include "ArtFonts.h"

#include <memory>
#include <vector>

// A piece of text drawn into a picture, in window units: the tests check that none lies under
// a knob.
struct TextMark
{
    juce::String text;
    juce::Rectangle<float> bounds;
};

// A picture being drawn. Everything is drawn in window units; the canvas scales them to the
// picture's pixels, so a layout number from the editor's tables is used as it stands.
class Canvas
{
public:
    Canvas(int widthUnits, int heightUnits, juce::Image::PixelFormat format, int scale);

    juce::Graphics& g() { return *graphics; }

    // Text in a box; returns the bounds the text itself takes.
    juce::Rectangle<float> text(const juce::String& s, const juce::Font& font, juce::Colour colour,
                                juce::Rectangle<float> box, juce::Justification justification);

    // Finishes drawing and hands the picture over.
    juce::Image finish();

    const std::vector<TextMark>& textMarks() const { return marks; }

private:
    juce::Image image;
    std::unique_ptr<juce::Graphics> graphics;
    std::vector<TextMark> marks;
};

// A rectangle of the layout tables as a float rectangle in window units.
template <typename Rect> juce::Rectangle<float> toFloat(const Rect& r)
{
    return { (float) r.x, (float) r.y, (float) r.w, (float) r.h };
}
