#include "ArtCanvas.h"

Canvas::Canvas(int widthUnits, int heightUnits, juce::Image::PixelFormat format, int scale)
    : image(format, widthUnits * scale, heightUnits * scale, true, juce::SoftwareImageType())
{
    graphics = std::make_unique<juce::Graphics>(image);
    graphics->setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    graphics->addTransform(juce::AffineTransform::scale((float) scale));
}

juce::Rectangle<float> Canvas::text(const juce::String& s, const juce::Font& font, juce::Colour colour,
                                    juce::Rectangle<float> box, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, s, 0.0f, 0.0f);
    const auto ink = glyphs.getBoundingBox(0, -1, true);

    // Place the line's advance box (its width, the font's height) by the justification, then
    // keep the ink's bounds for the record.
    const float width = glyphs.getBoundingBox(0, -1, false).getWidth();
    const auto placed = justification.appliedToRectangle(juce::Rectangle<float>(width, font.getHeight()), box);
    const float baselineX = placed.getX();
    const float baselineY = placed.getY() + font.getAscent();

    glyphs.moveRangeOfGlyphs(0, -1, baselineX, baselineY);
    graphics->setColour(colour);
    glyphs.draw(*graphics);

    const auto bounds = ink.translated(baselineX, baselineY);
    marks.push_back({ s, bounds });
    return bounds;
}

juce::Image Canvas::finish()
{
    graphics.reset();
    return image;
}
