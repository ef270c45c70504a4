/*
 * Builds the line drawings declared in Icons.h as juce::Path objects. Most shapes are plotted in
 * fixed coordinates inside a small design box, 24 by 24 or wider for the animals and vehicles,
 * then passed to fitted, which scales them evenly and centres them in the caller's area. cross and
 * arrow are built straight in the caller's coordinates instead. The curved figures (gear, infinity
 * sign, whorl, snail shell) are sampled point by point in loops into polylines.
 */
#include "Icons.h"

#include <cmath>

namespace
{
// Fits a path drawn in a box of boxW x boxH into `area`, centred, keeping its proportions.
juce::Path fitted(juce::Path p, float boxW, float boxH, juce::Rectangle<float> area)
{
    // The smaller ratio wins so the whole box fits: a 28 by 24 box in a 56 by 24 area gets scale
    // 1, so the drawing stays 28 wide with 14 units free on each side.
    const float scale = std::min(area.getWidth() / boxW, area.getHeight() / boxH);
    const float x = area.getCentreX() - boxW * scale * 0.5f;
    const float y = area.getCentreY() - boxH * scale * 0.5f;
    // Scaling comes before translation, so the box's origin lands on (x, y) and the scaled box
    // fills the centred rectangle exactly.
    p.applyTransform(juce::AffineTransform::scale(scale).translated(x, y));
    return p;
}

constexpr float pi = juce::MathConstants<float>::pi;

// A stadium-shaped link, length by width with corners of half the width, built around the origin
// so the rotation turns it about its own centre before it moves to (cx, cy).
juce::Path link(float cx, float cy, float length, float width, float angle)
{
    juce::Path p;
    p.addRoundedRectangle(-length * 0.5f, -width * 0.5f, length, width, width * 0.5f);
    p.applyTransform(juce::AffineTransform::rotation(angle).translated(cx, cy));
    return p;
}
} // namespace

namespace Icons
{
juce::Path risingCurve(juce::Rectangle<float> area)
{
    // A transfer curve: straight up to the knee, then bending over.
    juce::Path p;
    p.startNewSubPath(2.0f, 22.0f);
    p.lineTo(11.0f, 13.0f);
    p.quadraticTo(14.0f, 10.0f, 22.0f, 7.0f);
    // The second subpath draws the axes, up the left edge and along the baseline, meeting at (2,
    // 22).
    p.startNewSubPath(2.0f, 2.0f);
    p.lineTo(2.0f, 22.0f);
    p.lineTo(22.0f, 22.0f);
    return fitted(p, 24.0f, 24.0f, area);
}

juce::Path flask(juce::Rectangle<float> area)
{
    juce::Path p;
    p.startNewSubPath(8.0f, 2.0f);
    p.lineTo(16.0f, 2.0f);
    p.startNewSubPath(9.5f, 2.0f);
    p.lineTo(9.5f, 9.0f);
    p.lineTo(3.5f, 19.5f);
    p.quadraticTo(2.5f, 22.0f, 5.5f, 22.0f);
    p.lineTo(18.5f, 22.0f);
    p.quadraticTo(21.5f, 22.0f, 20.5f, 19.5f);
    p.lineTo(14.5f, 9.0f);
    p.lineTo(14.5f, 2.0f);
    // The liquid line: at y = 15 the slanted walls stand near x = 6.07 and 17.93, so the line ends
    // just inside them.
    p.startNewSubPath(6.2f, 15.0f);
    p.lineTo(17.8f, 15.0f);
    return fitted(p, 24.0f, 24.0f, area);
}

juce::Path chainLink(juce::Rectangle<float> area)
{
    // Both links lie on the same diagonal with centres about 9.9 units apart, less than their
    // length of 13, so their ends overlap by about 3 units.
    juce::Path p = link(8.5f, 15.5f, 13.0f, 7.0f, -pi / 4.0f);
    p.addPath(link(15.5f, 8.5f, 13.0f, 7.0f, -pi / 4.0f));
    return fitted(p, 24.0f, 24.0f, area);
}

juce::Path brokenChain(juce::Rectangle<float> area)
{
    // Two links pulled apart, with the break marked between them.
    juce::Path p = link(7.0f, 17.0f, 12.0f, 7.0f, -pi / 4.0f);
    // These centres are about 17.2 units apart against a link length of 12, which leaves the gap;
    // the right link reaches past x = 26, hence the 28-wide box.
    p.addPath(link(21.0f, 7.0f, 12.0f, 7.0f, -pi / 4.0f));
    p.startNewSubPath(12.5f, 8.0f);
    p.lineTo(11.0f, 5.0f);
    p.startNewSubPath(15.0f, 10.0f);
    p.lineTo(16.0f, 12.5f);
    p.startNewSubPath(13.0f, 14.5f);
    p.lineTo(10.0f, 13.5f);
    p.startNewSubPath(16.0f, 16.0f);
    p.lineTo(18.5f, 17.0f);
    return fitted(p, 28.0f, 24.0f, area);
}

juce::Path gear(juce::Rectangle<float> area)
{
    constexpr int teeth = 8;
    constexpr float outer = 10.5f, inner = 7.8f, hole = 3.4f;
    juce::Path p;
    for (int i = 0; i < teeth * 4; ++i)
    {
        // Each tooth: two points on the outer radius, two on the inner.
        const float a = (float) i / (float) (teeth * 4) * 2.0f * pi;
        // Each of the 32 steps turns 11.25 degrees clockwise from the top. Steps with i % 4 of 1
        // and 2 sit on the outer radius and 0 and 3 on the inner, so each tooth has one step
        // across its top, one for each flank and one across the root.
        const float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const float x = 12.0f + r * std::sin(a), y = 12.0f - r * std::cos(a);
        if (i == 0)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    p.closeSubPath();
    p.addEllipse(12.0f - hole, 12.0f - hole, hole * 2.0f, hole * 2.0f);
    // With even-odd filling, the hole lies wholly inside the toothed outline and stays empty
    // whichever way either shape winds.
    p.setUsingNonZeroWinding(false);
    return fitted(p, 24.0f, 24.0f, area);
}

juce::Path infinity(juce::Rectangle<float> area)
{
    juce::Path p;
    // The loop includes i == steps, so the last of the 97 points repeats the first at t = 2π and
    // closing adds no visible segment.
    constexpr int steps = 96;
    for (int i = 0; i <= steps; ++i)
    {
        // A lemniscate of Bernoulli.
        const float t = (float) i / steps * 2.0f * pi;
        const float d = 1.0f + std::sin(t) * std::sin(t);
        const float x = 12.0f + 10.0f * std::cos(t) / d;
        // The y term peaks at 10 / (2√2), about 3.54, so the figure spans about 20 by 7 units
        // around (12, 6) and fits the 24 by 12 box.
        const float y = 6.0f + 10.0f * std::sin(t) * std::cos(t) / d;
        if (i == 0)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    p.closeSubPath();
    return fitted(p, 24.0f, 12.0f, area);
}

juce::Path cross(juce::Rectangle<float> area)
{
    juce::Path p;
    // Drawn corner to corner of the area without fitted, so the cross stretches to the area's
    // proportions.
    p.startNewSubPath(area.getTopLeft());
    p.lineTo(area.getBottomRight());
    p.startNewSubPath(area.getTopRight());
    p.lineTo(area.getBottomLeft());
    return p;
}

juce::Path whorl(juce::Rectangle<float> area)
{
    // A sine wave winding into a spiral: the product's mark.
    juce::Path p;
    constexpr int steps = 160;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / steps;
        // 2.6 turns in all; the radius shrinks from 11 to about 2, with a 6% ripple that rises and
        // falls six times per turn.
        const float angle = t * 2.6f * 2.0f * pi;
        const float r = 11.0f * (1.0f - t * 0.82f) * (1.0f + 0.06f * std::sin(angle * 6.0f));
        const float x = 12.0f + r * std::cos(angle), y = 12.0f + r * std::sin(angle);
        if (i == 0)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    return fitted(p, 24.0f, 24.0f, area);
}

juce::Path falcon(juce::Rectangle<float> area)
{
    // A falcon gliding to the left, seen from the side: round head with a hooked beak, one wing
    // raised and swept back with feathered tips, the far wing below, a fanned tail.
    juce::Path p;
    p.addEllipse(4.0f, 8.0f, 6.0f, 5.6f); // head
    p.startNewSubPath(4.3f, 10.0f);       // hooked beak
    p.quadraticTo(1.5f, 10.2f, 1.8f, 12.6f);
    p.quadraticTo(2.8f, 11.4f, 4.4f, 11.8f);
    p.startNewSubPath(9.6f, 9.6f); // back
    p.quadraticTo(15.0f, 8.6f, 21.0f, 10.2f);
    p.startNewSubPath(9.0f, 12.8f); // belly
    p.quadraticTo(15.0f, 14.4f, 21.0f, 12.6f);
    p.startNewSubPath(21.0f, 10.2f); // tail
    p.lineTo(29.0f, 8.4f);
    p.quadraticTo(30.0f, 11.2f, 29.0f, 14.2f);
    p.lineTo(21.0f, 12.6f);
    p.startNewSubPath(12.0f, 9.4f); // raised wing, feathered trailing edge
    p.cubicTo(14.0f, 4.0f, 19.0f, 1.5f, 27.0f, 0.8f);
    p.lineTo(24.0f, 3.2f);
    p.lineTo(25.5f, 3.6f);
    p.lineTo(22.5f, 5.6f);
    p.lineTo(23.8f, 6.2f);
    p.quadraticTo(19.0f, 7.5f, 17.0f, 9.2f);
    p.startNewSubPath(13.0f, 13.6f); // far wing
    p.quadraticTo(17.0f, 17.0f, 24.0f, 19.5f);
    p.quadraticTo(20.0f, 15.5f, 18.5f, 13.6f);
    p.addEllipse(6.2f, 9.4f, 1.3f, 1.3f); // eye
    // The wing tip at x = 27 and the tail's end near x = 30 set the 31 by 21 box.
    return fitted(p, 31.0f, 21.0f, area);
}

juce::Path snail(juce::Rectangle<float> area)
{
    juce::Path p;
    // shell: a spiral
    constexpr int steps = 90;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / steps;
        // The shell starts at the top, (14, 3), at radius 8 and winds 2.3 turns, clockwise on
        // screen, down to radius 1.2.
        const float angle = -pi / 2.0f + t * 2.3f * 2.0f * pi;
        const float r = 8.0f * (1.0f - t * 0.85f);
        const float x = 14.0f + r * std::cos(angle), y = 11.0f + r * std::sin(angle);
        if (i == 0)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    // foot, head and eye stalks
    p.startNewSubPath(3.0f, 19.0f);
    p.lineTo(24.0f, 19.0f);
    p.quadraticTo(29.0f, 19.0f, 29.0f, 14.0f);
    p.quadraticTo(27.0f, 11.5f, 24.0f, 14.0f);
    p.lineTo(22.0f, 15.0f);
    p.startNewSubPath(27.0f, 12.2f);
    p.lineTo(28.0f, 6.0f);
    p.startNewSubPath(28.6f, 13.0f);
    p.lineTo(31.0f, 7.0f);
    p.addEllipse(27.3f, 5.0f, 1.4f, 1.4f);
    p.addEllipse(30.3f, 6.0f, 1.4f, 1.4f);
    // A second stroke curls up and forward from the foot's back end at (3, 19).
    p.startNewSubPath(3.0f, 19.0f);
    p.quadraticTo(4.0f, 16.5f, 6.5f, 16.5f);
    return fitted(p, 33.0f, 22.0f, area);
}

juce::Path jet(juce::Rectangle<float> area)
{
    // A jet flying left: fuselage, swept wing, tail fin, exhaust lines.
    juce::Path p;
    p.startNewSubPath(2.0f, 12.0f);
    p.quadraticTo(5.0f, 9.5f, 10.0f, 9.5f);
    p.lineTo(22.0f, 9.5f);
    p.lineTo(26.0f, 3.0f); // fin
    p.lineTo(29.0f, 3.0f);
    p.lineTo(28.0f, 10.0f);
    p.lineTo(29.0f, 13.0f);
    p.lineTo(10.0f, 13.5f);
    p.quadraticTo(5.0f, 13.5f, 2.0f, 12.0f);
    // Closing joins the underside back to the nose at (2, 12), so fuselage and fin form one
    // outline.
    p.closeSubPath();
    p.startNewSubPath(12.0f, 13.0f); // wing
    p.lineTo(20.0f, 20.0f);
    p.lineTo(23.0f, 20.0f);
    p.lineTo(19.0f, 13.0f);
    p.startNewSubPath(7.0f, 10.5f); // cockpit
    p.quadraticTo(9.0f, 8.0f, 12.0f, 9.5f);
    for (float y : { 10.5f, 12.5f })
    {
        p.startNewSubPath(30.5f, y);
        p.lineTo(33.0f, y);
    }
    return fitted(p, 34.0f, 22.0f, area);
}

juce::Path dog(juce::Rectangle<float> area)
{
    // A small dog standing, facing left, tail up.
    juce::Path p;
    p.startNewSubPath(4.0f, 9.0f); // nose
    p.lineTo(7.0f, 6.0f);
    p.quadraticTo(9.0f, 4.0f, 11.0f, 5.0f); // head
    p.lineTo(12.0f, 3.0f);                  // ear
    p.lineTo(13.0f, 7.5f);
    p.quadraticTo(14.0f, 10.0f, 17.0f, 10.0f); // neck to back
    p.lineTo(25.0f, 10.0f);
    p.lineTo(29.0f, 5.0f); // tail
    p.startNewSubPath(25.0f, 10.0f);
    p.quadraticTo(27.0f, 11.0f, 26.0f, 14.0f); // rump
    p.lineTo(26.0f, 20.0f);                    // hind leg
    p.startNewSubPath(23.0f, 15.0f);
    p.lineTo(23.0f, 20.0f);
    p.startNewSubPath(24.5f, 14.5f);
    p.lineTo(15.0f, 14.5f); // belly
    p.startNewSubPath(16.0f, 14.5f);
    p.lineTo(16.0f, 20.0f); // front legs
    p.startNewSubPath(13.0f, 13.5f);
    p.lineTo(13.0f, 20.0f);
    p.startNewSubPath(13.0f, 13.5f);
    p.quadraticTo(10.0f, 11.0f, 8.0f, 10.0f); // chest to jaw
    p.lineTo(4.0f, 9.0f);
    p.addEllipse(8.3f, 6.2f, 1.2f, 1.2f); // eye
    return fitted(p, 31.0f, 22.0f, area);
}

// Built in the caller's coordinates: a shaft plus two barbs of headLength, each 0.45 radians off
// the reversed shaft. From (0, 0) to (10, 0) with headLength 7, the barbs end near (3.70, -3.05)
// and (3.70, 3.05).
juce::Path arrow(juce::Point<float> from, juce::Point<float> to, float headLength)
{
    juce::Path p;
    p.startNewSubPath(from);
    p.lineTo(to);
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    for (float side : { -1.0f, 1.0f })
    {
        const float a = angle + pi + side * 0.45f;
        p.startNewSubPath(to);
        p.lineTo(to.x + headLength * std::cos(a), to.y + headLength * std::sin(a));
    }
    return p;
}
} // namespace Icons
