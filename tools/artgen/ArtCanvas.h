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

// A drawn shape that is not text but carries meaning: an icon, a curve, a mark on a scale.
struct ShapeMark
{
    juce::Rectangle<float> bounds;
    juce::Colour colour;
    double lowestContrast; // against the least different pixel within a unit around it, leaving
                           // out pixels of its own colour (where it joins a line of it)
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

    // A shape that a user reads, filled in a colour and recorded.
    void fillShape(const juce::Path& shape, juce::Colour colour);

    // The same for a stroked line drawing.
    void strokeShape(const juce::Path& path, const juce::PathStrokeType& stroke, juce::Colour colour);

    // Finishes drawing and hands the picture over.
    juce::Image finish();

    const std::vector<TextMark>& textMarks() const { return marks; }
    const std::vector<ShapeMark>& shapeMarks() const { return shapes; }

private:
    double lowestContrastUnder(juce::Rectangle<float> ink, juce::Colour colour) const;
    double lowestContrastAround(const juce::Path& shape, juce::Colour colour) const;

    juce::Image image;
    int scale;
    std::unique_ptr<juce::Graphics> graphics;
    std::vector<TextMark> marks;
    std::vector<ShapeMark> shapes;
};

// A rectangle of the layout tables as a float rectangle in window units.
template <typename Rect> juce::Rectangle<float> toFloat(const Rect& r)
{
    return { (float) r.x, (float) r.y, (float) r.w, (float) r.h };
}
