#include "EditorLayout.h"
#include "Pages.h"

#include <cmath>

namespace
{
constexpr int faceSides = 14;
const juce::Colour faceCentre { 0xff33383f };
const juce::Colour faceEdge { 0xff24282e };
const juce::Colour rim { 0xffb7bec7 };

juce::Path polygon(juce::Point<float> centre, float radius, int sides)
{
    juce::Path p;
    for (int i = 0; i < sides; ++i)
    {
        const float a = (float) i / (float) sides * juce::MathConstants<float>::twoPi;
        const juce::Point<float> v(centre.x + radius * std::sin(a), centre.y - radius * std::cos(a));
        if (i == 0)
            p.startNewSubPath(v);
        else
            p.lineTo(v);
    }
    p.closeSubPath();
    return p;
}
} // namespace

juce::Image drawKnobPicture()
{
    const int size = EditorLayout::knobPictureSize;
    juce::Image image(juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g(image);

    // The picture turns about pixel (74, 74) (the slider's turning centre at twice its size), so
    // the face is centred there and stays in place at every angle. Its shading is radial for the
    // same reason: a light from one side would turn with the knob.
    const juce::Point<float> centre(74.0f, 74.0f);
    const float outer = 73.0f;

    g.setColour(rim);
    g.fillPath(polygon(centre, outer, faceSides));
    g.setGradientFill(juce::ColourGradient(faceCentre, centre.x, centre.y, faceEdge, centre.x + outer, centre.y, true));
    g.fillPath(polygon(centre, outer - 5.0f, faceSides));

    // A faint inner ring gives the face depth.
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    g.drawEllipse(juce::Rectangle<float>(80.0f, 80.0f).withCentre(centre), 2.0f);

    // The pointer: a small white triangle at the top, pointing up.
    juce::Path pointer;
    pointer.addTriangle(centre.x, 12.0f, centre.x - 8.0f, 26.0f, centre.x + 8.0f, 26.0f);
    g.setColour(juce::Colours::white);
    g.fillPath(pointer);
    return image;
}
