#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of every knob: the embedded knob picture, turned to the slider's position and drawn
// at half size. Everything else is the framework's V4 look.
class KnobLook : public juce::LookAndFeel_V4
{
public:
    KnobLook();
    ~KnobLook() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // Draws `image` turned by the angle of `position` between the two angles, about the point
    // (x + width / 2, y + width / 2) of the half-size drawing. A null image draws nothing and leaves
    // the graphics state untouched.
    static void drawKnobImage(juce::Graphics& g, const juce::Image& image, float endAngle, float startAngle,
                              float position, int width, int x, int y);

    const juce::Image& getKnobImage() const noexcept { return knobImage; }

private:
    juce::Image knobImage;

    JUCE_DECLARE_NON_COPYABLE(KnobLook)
};
