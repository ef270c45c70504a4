#include "KnobLook.h"

#include "EditorLayout.h"
#include "PictureLibrary.h"

KnobLook::KnobLook() : knobImage(PictureLibrary::getInstance()->builtIn(knobPictureName)) {}

KnobLook::~KnobLook() = default;

void KnobLook::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int, float sliderPosProportional,
                                float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    drawKnobImage(g, knobImage, rotaryEndAngle, rotaryStartAngle, sliderPosProportional, width, x, y);
}

void KnobLook::drawKnobImage(juce::Graphics& g, const juce::Image& image, float endAngle, float startAngle,
                             float position, int width, int x, int y)
{
    const float angle = (endAngle - startAngle) * position + startAngle;
    const int half = width / 2;
    const int centreX = x + half;
    const int centreY = y + half;

    if (image.isNull())
        return;

    // The picture holds twice the knob's pixels: it is placed at full size, turned, and halved
    // together with its place, so that a knob at the origin turns about its own centre.
    const juce::Graphics::ScopedSaveState savedState(g);
    g.addTransform(juce::AffineTransform::rotation(angle, (float) (centreX + half), (float) (centreY + half))
                       .scaled(1.0f / (float) EditorLayout::pictureScale));
    g.drawImageAt(image, centreX - half, centreY - half, false);
}
