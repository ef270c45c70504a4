#include "editor/KnobLook.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float renderScale = 4.0f;

struct Pointer
{
    double angleDegrees; // clockwise from straight up, 0 to 360
    double distance;     // from the turning point, in knob pixels
};

// Where the knob's white pointer stands in a rendered 75 × 75 knob: the centroid of its white
// pixels, seen from the point the picture turns about (37, 37).
Pointer findPointer(const juce::Image& knob)
{
    double sumX = 0.0, sumY = 0.0;
    int count = 0;
    for (int y = 0; y < knob.getHeight(); ++y)
        for (int x = 0; x < knob.getWidth(); ++x)
        {
            const auto pixel = knob.getPixelAt(x, y);
            if (pixel.getAlpha() > 240 && pixel.getRed() > 245 && pixel.getGreen() > 245 && pixel.getBlue() > 245)
            {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    if (count == 0)
        return { -1.0, 0.0 };

    const double dx = sumX / count / renderScale - 37.0, dy = sumY / count / renderScale - 37.0;
    double angle = std::atan2(dx, -dy) * 180.0 / juce::MathConstants<double>::pi;
    if (angle < 0.0)
        angle += 360.0;
    return { angle, std::hypot(dx, dy) };
}

double angleBetween(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}
} // namespace

// A knob as the editor makes it, at its lowest, middle and highest value, points where the
// rotary angles say: 216° clockwise from the top at the start of its travel (1.2π), straight up in
// the middle (2π), 144° at the end (2.8π).
TEST(KnobLook, ThePointerShowsTheSliderPosition)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    KnobLook look;
    ASSERT_TRUE(look.getKnobImage().isValid());
    EXPECT_EQ(look.getKnobImage().getWidth(), 150);

    juce::Slider slider(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel(&look);
    slider.setRange(-24.0, 24.0, 0.01);
    slider.setBounds(0, 0, 75, 75);

    const struct
    {
        double value;
        double expectedDegrees;
    } cases[] = { { -24.0, 216.0 }, { 0.0, 0.0 }, { 24.0, 144.0 }, { -12.0, 288.0 } };

    for (const auto& c : cases)
    {
        slider.setValue(c.value, juce::dontSendNotification);
        const auto pointer = findPointer(slider.createComponentSnapshot(slider.getLocalBounds(), true, renderScale));
        EXPECT_LT(angleBetween(pointer.angleDegrees, c.expectedDegrees), 2.0)
            << "value " << c.value << ": pointer at " << pointer.angleDegrees << " degrees";
        EXPECT_NEAR(pointer.distance, 29.0, 5.0) << "value " << c.value << ": near the rim";
    }

    slider.setLookAndFeel(nullptr);
}

// The middle of the knob face along the row through the turning point: where the face is opaque.
double faceMiddle(const juce::Image& canvas)
{
    int left = -1, right = -1;
    for (int x = 0; x < canvas.getWidth(); ++x)
        if (canvas.getPixelAt(x, 37).getAlpha() > 128)
        {
            left = left < 0 ? x : left;
            right = x;
        }
    return (left + right) / 2.0;
}

juce::Image drawKnobAt(const juce::Image& picture, int x)
{
    juce::Image canvas(juce::Image::ARGB, 100, 75, true);
    juce::Graphics g(canvas);
    KnobLook::drawKnobImage(g, picture, 2.8f * juce::MathConstants<float>::pi, 1.2f * juce::MathConstants<float>::pi,
                            0.5f, 75, x, 0);
    return canvas;
}

// The picture is placed at (x, y) and the whole drawing halved, so a knob drawn at x = 10 shows
// 5 pixels further right than one at x = 0; and without a picture nothing is drawn.
TEST(KnobLook, PlacementScalesWithThePictureAndANullPictureDrawsNothing)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    KnobLook look;

    const auto atOrigin = drawKnobAt(look.getKnobImage(), 0);
    const auto atTen = drawKnobAt(look.getKnobImage(), 10);
    EXPECT_NEAR(faceMiddle(atOrigin), 37.0, 1.0);
    EXPECT_DOUBLE_EQ(faceMiddle(atTen) - faceMiddle(atOrigin), 5.0);
    EXPECT_EQ(atTen.getPixelAt(4, 37).getAlpha(), 0);

    const auto pointer = findPointer(atOrigin.rescaled(400, 300));
    EXPECT_LT(angleBetween(pointer.angleDegrees, 0.0), 2.0);

    juce::Image empty(juce::Image::ARGB, 75, 75, true);
    {
        juce::Graphics g(empty);
        g.setColour(juce::Colours::red);
        KnobLook::drawKnobImage(g, juce::Image(), 1.0f, 0.0f, 0.5f, 75, 0, 0);
        g.fillRect(0, 0, 1, 1); // the caller's state is untouched
    }
    EXPECT_EQ(empty.getPixelAt(0, 0), juce::Colours::red);
    EXPECT_EQ(empty.getPixelAt(37, 37).getAlpha(), 0);
}
