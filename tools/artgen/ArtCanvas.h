#pragma once

#include "ArtFonts.h"

#include <memory>
#include <vector>

// A piece of text drawn into a picture, in window units, with what the checks need to judge it:
// the tests check that none lies under a knob, and that each is large enough and stands out
// from the ground it was drawn on.
struct TextMark
{
    juce::String text;
    juce::Rectangle<float> bounds; // the glyphs' cells: the line's advance by the font's height
    juce::Rectangle<float> ink;    // what the glyphs' outlines cover
    juce::Font font;
    juce::Colour colour;
    double lowestContrast; // against the least different pixel of its ink's bounds, before it was drawn
};

// A picture being drawn. Everything is drawn in window units; the canvas scales them to the
// picture's pixels, so a layout number from the editor's tables is used as it stands.
class Canvas
{
public:
    Canvas(int widthUnits, int heightUnits, juce::Image::PixelFormat format, int scale);

    juce::Graphics& g() { return *graphics; }

    // Text in a box; returns the bounds of the glyphs' cells.
    juce::Rectangle<float> text(const juce::String& s, const juce::Font& font, juce::Colour colour,
                                juce::Rectangle<float> box, juce::Justification justification);

    // Finishes drawing and hands the picture over.
    juce::Image finish();

    const std::vector<TextMark>& textMarks() const { return marks; }

private:
    double lowestContrastUnder(juce::Rectangle<float> ink, juce::Colour colour) const;

    juce::Image image;
    int scale;
    std::unique_ptr<juce::Graphics> graphics;
    std::vector<TextMark> marks;
};

// A rectangle of the layout tables as a float rectangle in window units.
template <typename Rect> juce::Rectangle<float> toFloat(const Rect& r)
{
    return { (float) r.x, (float) r.y, (float) r.w, (float) r.h };
}
