/*
 * Draws a picture in window units onto a software image scaled by the picture scale, and records
 * each text and each meaningful shape together with the lowest contrast it has against what was
 * already drawn under or around it. Callers draw plain art through g() and readable marks through
 * text, fillShape and strokeShape; only those three record marks. Each of them measures contrast
 * before it paints, so the ground is the picture as it stood. finish destroys the graphics context
 * and returns the image, so all drawing must come before it.
 */
#include "ArtCanvas.h"

#include "ArtContrast.h"

// The image is cleared and sized in pixels, units times scale: 10 units at scale 2 is 20 pixels.
// The transform below maps units onto those pixels.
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
    // The line is laid out with its baseline at the origin, so these bounds and the ink are later
    // moved by the same baseline offset.
    const auto cells = glyphs.getBoundingBox(0, -1, true);

    // Place the line's advance box (its width, the font's height) by the justification, then
    // keep the glyphs' bounds for the record.
    const float width = glyphs.getBoundingBox(0, -1, false).getWidth();
    const auto placed = justification.appliedToRectangle(juce::Rectangle<float>(width, font.getHeight()), box);
    const float baselineX = placed.getX();
    // The baseline sits one ascent below the top of the placed box, because the line was laid out
    // at y 0.
    const float baselineY = placed.getY() + font.getAscent();
    const auto bounds = cells.translated(baselineX, baselineY);
    glyphs.moveRangeOfGlyphs(0, -1, baselineX, baselineY);
    juce::Path outlines;
    glyphs.createPath(outlines);
    const auto ink = outlines.getBounds();
    // Contrast is measured before the glyphs are drawn, against the ground alone.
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

void Canvas::fillShape(const juce::Path& shape, juce::Colour colour)
{
    // The record and its contrast are taken before filling, so the shape's own pixels are not yet
    // part of the ground.
    shapes.push_back({ shape.getBounds(), colour, lowestContrastAround(shape, colour) });
    graphics->setColour(colour);
    graphics->fillPath(shape);
}

void Canvas::strokeShape(const juce::Path& path, const juce::PathStrokeType& stroke, juce::Colour colour)
{
    // As the graphics context strokes a path, so the pixels are those strokePath would draw.
    juce::Path outline;
    // Using the context's physical pixel scale makes the outline flatten the way strokePath would.
    stroke.createStrokedPath(outline, path, {}, graphics->getInternalContext().getPhysicalPixelScaleFactor());
    fillShape(outline, colour);
}

double Canvas::lowestContrastAround(const juce::Path& shape, juce::Colour colour) const
{
    // The pixels within haloWidth outside the shape: what it is seen against. Drawn alone, the
    // shape and a band along its outline give their coverage.
    constexpr float haloWidth = 1.0f;
    juce::Path halo;
    // A stroke of twice the halo width, centred on the outline, reaches haloWidth to each side of
    // it.
    juce::PathStrokeType(2.0f * haloWidth).createStrokedPath(halo, shape);
    const auto pixels =
        (halo.getBounds() * (float) scale).getSmallestIntegerContainer().getIntersection(image.getBounds());
    if (pixels.isEmpty())
        return maximumContrast;

    const auto coverageOf = [&](const juce::Path& path)
    {
        juce::Image coverage(juce::Image::SingleChannel, pixels.getWidth(), pixels.getHeight(), true,
                             juce::SoftwareImageType());
        juce::Graphics g(coverage);
        g.addTransform(
            juce::AffineTransform::scale((float) scale).translated((float) -pixels.getX(), (float) -pixels.getY()));
        g.fillPath(path);
        return coverage;
    };
    const auto inside = coverageOf(shape), around = coverageOf(halo);

    constexpr int halfCovered = 128;
    double lowest = maximumContrast;
    for (int y = 0; y < pixels.getHeight(); ++y)
        for (int x = 0; x < pixels.getWidth(); ++x)
        {
            // A pixel counts only when the halo covers at least half of it and the shape covers
            // less than half, which is the band just outside the shape.
            if (inside.getPixelAt(x, y).getAlpha() >= halfCovered || around.getPixelAt(x, y).getAlpha() < halfCovered)
                continue;
            const auto ground = image.getPixelAt(pixels.getX() + x, pixels.getY() + y);
            if (ground != colour)
                lowest = std::min(lowest, contrastRatio(colour, ground));
        }
    return lowest;
}

juce::Image Canvas::finish()
{
    // Destroying the context ends drawing before the image is returned. After this, g() must not
    // be used.
    graphics.reset();
    return image;
}
