#include "ArtCanvas.h"

#include "ArtContrast.h"

Canvas::Canvas(int widthUnits, int heightUnits, juce::Image::PixelFormat format, int pictureScale)
    : image(format, widthUnits * pictureScale, heightUnits * pictureScale, true, juce::SoftwareImageType()),
      scale(pictureScale)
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
    const auto cells = glyphs.getBoundingBox(0, -1, true);

    // Place the line's advance box (its width, the font's height) by the justification, then
    // keep the glyphs' bounds for the record.
    const float width = glyphs.getBoundingBox(0, -1, false).getWidth();
    const auto placed = justification.appliedToRectangle(juce::Rectangle<float>(width, font.getHeight()), box);
    const float baselineX = placed.getX();
    const float baselineY = placed.getY() + font.getAscent();
    const auto bounds = cells.translated(baselineX, baselineY);
    glyphs.moveRangeOfGlyphs(0, -1, baselineX, baselineY);
    juce::Path outlines;
    glyphs.createPath(outlines);
    const auto ink = outlines.getBounds();
    const double contrast = lowestContrastUnder(ink, colour);

    graphics->setColour(colour);
    glyphs.draw(*graphics);

    marks.push_back({ s, bounds, ink, font, colour, contrast });
    return bounds;
}

double Canvas::lowestContrastUnder(juce::Rectangle<float> ink, juce::Colour colour) const
{
    // The software image is drawn into directly, so its pixels are the ground as it stands.
    const auto pixels = (ink * (float) scale).getSmallestIntegerContainer().getIntersection(image.getBounds());
    double lowest = maximumContrast;
    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            lowest = std::min(lowest, contrastRatio(colour, image.getPixelAt(x, y)));
    return lowest;
}

juce::Image Canvas::finish()
{
    graphics.reset();
    return image;
}
