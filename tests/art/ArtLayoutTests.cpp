#include "ArtFixture.h"

#include "ArtElements.h"
#include "HitRegions.h"
#include "LevelHistory.h"
#include "MeterMasks.h"

#include <cmath>

// What the pictures show must stand where the click regions, knobs, meter masks, preset name and
// level history sit on top of them. Measured on the drawn pixels.

namespace
{
namespace N = ParameterNumber;

const std::vector<HitRegion>& regions()
{
    static const auto r = makeHitRegions();
    return r;
}

const ArtTheme& themeOf(const Picture& picture)
{
    return artThemes()[(size_t) picture.theme - 1];
}

std::vector<const Picture*> pagePictures()
{
    std::vector<const Picture*> out;
    for (const auto& picture : drawnPictures())
        if (picture.page.has_value())
            out.push_back(&picture);
    return out;
}

// The body alone, as every picture of the theme starts: where nothing was drawn over it, a
// picture equals this.
juce::Image bodyOnly(const ArtTheme& theme)
{
    Canvas c(EditorLayout::windowWidth, EditorLayout::windowHeight, juce::Image::RGB, EditorLayout::pictureScale);
    drawBody(c, theme);
    return c.finish();
}

// The knobs a page shows (the expert pages show all their knobs when the algorithm has them).
std::vector<int> knobsShownOn(EditorPage page)
{
    std::vector<int> knobs { N::inputGain, N::mixWet, N::outputGain };
    if (page == EditorPage::sidechain || page == EditorPage::sidechainInactive)
        knobs.push_back(N::sideChainGain);
    if (page == EditorPage::expert || page == EditorPage::expertBlackScholes)
        for (int p :
             { N::stereoLink, N::feedback, N::feedbackTilt, N::ceiling, N::kappa, N::gamma, N::lambda, N::theta })
            knobs.push_back(p);
    if (page == EditorPage::expert)
        for (int p : { N::attackTime, N::releaseTime })
            knobs.push_back(p);
    return knobs;
}

bool rectangleTouchesCircle(juce::Rectangle<float> r, juce::Point<float> centre, float radius)
{
    const float nx = juce::jlimit(r.getX(), r.getRight(), centre.x);
    const float ny = juce::jlimit(r.getY(), r.getBottom(), centre.y);
    return centre.getDistanceFrom({ nx, ny }) < radius;
}

juce::Point<float> knobCentre(int parameter)
{
    return toFloat(findKnobPlace(parameter)->bounds()).getCentre();
}

constexpr float knobRadius = EditorLayout::knobSize * 0.5f;
} // namespace

TEST(ArtLayout, TilesFillTheirRegionsAndStayInside)
{
    for (const Picture* picture : pagePictures())
    {
        const auto& theme = themeOf(*picture);
        const auto body = bodyOnly(theme);
        for (const auto& r : regions())
        {
            if (r.page != *picture->page || r.style != HitStyle::tile)
                continue;
            SCOPED_TRACE((picture->name + " command " + juce::String(commandNumber(r.command))).toStdString());
            const float cx = (float) r.x + (float) r.w * 0.5f, cy = (float) r.y + (float) r.h * 0.5f;
            const float left = (float) r.x, top = (float) r.y, right = (float) r.bounds().right(),
                        bottom = (float) r.bounds().bottom();

            // Three units inside each edge: the tile's face.
            for (const auto& p : { juce::Point<float>(cx, top + 3.0f), juce::Point<float>(left + 3.0f, cy),
                                   juce::Point<float>(right - 3.0f, cy), juce::Point<float>(cx, bottom - 3.0f) })
                EXPECT_LE(colourDistance(pixelAt(picture->image, p.x, p.y), theme.tile), 2) << p.toString();

            // Two units outside: untouched body.
            for (const auto& p : { juce::Point<float>(cx, top - 2.0f), juce::Point<float>(left - 2.0f, cy),
                                   juce::Point<float>(right + 2.0f, cy), juce::Point<float>(cx, bottom + 2.0f) })
                EXPECT_EQ(pixelAt(picture->image, p.x, p.y), pixelAt(body, p.x, p.y)) << p.toString();
        }
    }
}

TEST(ArtLayout, CirclesSitInsideTheirRegions)
{
    for (const Picture* picture : mainPagePictures())
    {
        const auto& theme = themeOf(*picture);
        const auto body = bodyOnly(theme);
        for (const auto& r : regions())
        {
            if (r.page != EditorPage::main || r.style != HitStyle::ring)
                continue;
            SCOPED_TRACE((picture->name + " command " + juce::String(commandNumber(r.command))).toStdString());
            const auto bounds = toFloat(r.bounds());
            const auto centre = bounds.getCentre();

            // The circle's top lies well inside the region: the run-time ring highlight covers it.
            const float top = theme.ringArt == RingArt::dot ? centre.y - 8.0f : centre.y - ArtShape::ringRadius;
            EXPECT_LE(colourDistance(pixelAt(picture->image, centre.x, top), theme.ring), 12);

            // The region's border is body, but where the joining line crosses it.
            const int s = EditorLayout::pictureScale;
            for (int px = r.x * s; px < r.bounds().right() * s; ++px)
                for (int py : { r.y * s, r.bounds().bottom() * s - 1 })
                    ASSERT_EQ(picture->image.getPixelAt(px, py), body.getPixelAt(px, py)) << px << ", " << py;
            for (int py = r.y * s; py < r.bounds().bottom() * s; ++py)
            {
                if (std::abs((float) py / (float) s - centre.y) <= 2.0f)
                    continue;
                for (int px : { r.x * s, r.bounds().right() * s - 1 })
                    ASSERT_EQ(picture->image.getPixelAt(px, py), body.getPixelAt(px, py)) << px << ", " << py;
            }
        }
    }
}

TEST(ArtLayout, NoTextLiesUnderAKnob)
{
    for (const Picture* picture : pagePictures())
        for (int knob : knobsShownOn(*picture->page))
            for (const auto& mark : picture->texts)
                EXPECT_FALSE(rectangleTouchesCircle(mark.bounds, knobCentre(knob), knobRadius))
                    << picture->name << ": \"" << mark.text << "\" under the knob of parameter " << knob;
}

TEST(ArtLayout, TheAlwaysVisibleKnobsStandOnPlainGround)
{
    for (const Picture* picture : pagePictures())
    {
        const auto& theme = themeOf(*picture);
        const auto body = bodyOnly(theme);
        std::vector<int> knobs { N::inputGain, N::mixWet, N::outputGain };
        if (picture->page == EditorPage::sidechain || picture->page == EditorPage::sidechainInactive)
            knobs.push_back(N::sideChainGain);

        for (int knob : knobs)
        {
            const auto centre = knobCentre(knob);
            const bool inRightColumn = centre.x > (float) EditorLayout::rightColumnLeft;
            for (float dy = -knobRadius; dy <= knobRadius; dy += 1.0f)
                for (float dx = -knobRadius; dx <= knobRadius; dx += 1.0f)
                {
                    if (dx * dx + dy * dy > (knobRadius - 1.0f) * (knobRadius - 1.0f))
                        continue;
                    const float x = centre.x + dx, y = centre.y + dy;
                    const auto ground = inRightColumn ? theme.rightColumn : pixelAt(body, x, y);
                    ASSERT_EQ(pixelAt(picture->image, x, y), ground)
                        << picture->name << " knob " << knob << " at " << x << ", " << y;
                }
        }
    }
}

// A mask of any height must leave whole art: every window column of a bar's art is lit from the
// top of the scale to its bottom, with no gaps for a mask edge to cut through.
TEST(ArtLayout, EveryMeterBarIsAnUnbrokenColumnOverTheWholeScale)
{
    using namespace EditorLayout;
    const int s = pictureScale;
    constexpr int leastLitColumns = 8;
    for (const Picture* picture : pagePictures())
    {
        const auto panel = picture->image.getPixelAt((int) meterArea.x * s, ((int) meterArea.y - 1) * s);
        for (int bar = 0; bar < meterBarCount; ++bar)
        {
            int litColumns = 0;
            const int first = (int) std::ceil(meterBarLeft(bar)), last = (int) std::floor(meterBarRight(bar)) - 1;
            for (int column = first; column <= last; ++column)
            {
                int litPixels = 0, pixels = 0;
                for (int py = (int) meterArea.y * s; py < (int) (meterArea.y + meterArea.h) * s; ++py)
                    for (int px = column * s; px < (column + 1) * s; ++px, ++pixels)
                        litPixels += picture->image.getPixelAt(px, py) != panel ? 1 : 0;
                EXPECT_TRUE(litPixels == 0 || litPixels == pixels)
                    << picture->name << " bar " << bar << " column " << column << ": " << litPixels << " of " << pixels;
                litColumns += litPixels == pixels ? 1 : 0;
            }
            EXPECT_GE(litColumns, leastLitColumns) << picture->name << " bar " << bar;
        }
    }
}

// The scales' numbers stand where a mask for their value ends: the level scale (dBFS, right of the
// bars) on a mask over an input bar, the reduction scale (dB, left of them) on one over a GR bar.
TEST(ArtLayout, MeterScalesStandWhereTheMasksPutTheirValues)
{
    using namespace EditorLayout;
    constexpr float tolerance = 0.75f;
    constexpr int leastMarks = 4;
    for (const Picture* picture : pagePictures())
    {
        int levelMarks = 0, reductionMarks = 0;
        for (const auto& mark : picture->texts)
        {
            const auto ink = mark.ink;
            const bool right = ink.getX() > meterArea.x + meterArea.w, left = ink.getRight() < meterArea.x;
            const bool besideTheBars = (right || left) && ink.getBottom() < meterArea.y + meterArea.h + 4.0f &&
                                       ink.getX() > (float) rightColumnLeft;
            if (!besideTheBars || !mark.text.containsOnly("-0123456789"))
                continue;

            const float value = mark.text.getFloatValue();
            MeterPeaks peaks {};
            float edge = 0.0f;
            if (right)
            {
                peaks[MeterSlot::inputPeakLeft] = std::pow(10.0f, value / 20.0f);
                const auto mask = meterMasks(true, peaks).rects[0];
                edge = mask.y + mask.h;
                ++levelMarks;
            }
            else
            {
                peaks[MeterSlot::gainReductionLeft] = value;
                edge = meterMasks(true, peaks).rects[4].y;
                ++reductionMarks;
            }
            EXPECT_NEAR(ink.getCentreY(), edge, tolerance) << picture->name << ": \"" << mark.text << "\"";
        }
        EXPECT_GE(levelMarks, leastMarks) << picture->name;
        EXPECT_GE(reductionMarks, leastMarks) << picture->name;
    }
}

// The preset name is painted white over the strip: it stays free of everything but its theme's
// plain ground.
TEST(ArtLayout, PresetNameStripIsPlain)
{
    using namespace EditorLayout;
    const int s = pictureScale;
    const auto strip = presetNameStrip;
    for (const Picture* picture : mainPagePictures())
    {
        const auto& theme = themeOf(*picture);
        Canvas c(windowWidth, windowHeight, juce::Image::RGB, pictureScale);
        drawBody(c, theme);
        drawNameStrip(c, theme);
        const auto ground = c.finish();
        // The strip reaches three units into the right column, which is drawn as on every page.
        for (int py = strip.y * s; py < strip.bottom() * s; ++py)
            for (int px = strip.x * s; px < std::min(strip.right(), rightColumnLeft) * s; ++px)
                ASSERT_EQ(picture->image.getPixelAt(px, py), ground.getPixelAt(px, py))
                    << picture->name << " at " << px << ", " << py;
    }
}

// The level history's scale stands right of the newest point, where no trace reaches, each number
// just above the line of its level on the display's own mapping.
TEST(ArtLayout, LevelHistoryScaleStandsWhereNoTraceReaches)
{
    const auto panel = toFloat(EditorLayout::levelHistoryPanel);
    const auto besidePanel = panel.withRight((float) EditorLayout::rightColumnLeft);
    constexpr float strokeReach = 0.5f;
    constexpr float nearest = 1.0f, farthest = 6.0f; // from the ink's bottom up to its line
    for (const auto* name : { "expert.png", "expertBlackScholes.png" })
    {
        int numbers = 0;
        for (const auto& mark : drawnPicture(name).texts)
        {
            if (!besidePanel.intersects(mark.ink) || !mark.text.containsOnly("-0123456789"))
                continue;
            ++numbers;
            SCOPED_TRACE(std::string(name) + ": \"" + mark.text.toStdString() + "\"");
            EXPECT_GT(mark.ink.getX(), panel.getX() + lastHistoryX() + strokeReach);
            const float line =
                panel.getY() + levelY(normalisedLevel(std::pow(10.0f, mark.text.getFloatValue() / 20.0f)));
            EXPECT_GE(line - mark.ink.getBottom(), nearest);
            EXPECT_LE(line - mark.ink.getBottom(), farthest);
        }
        EXPECT_GE(numbers, 5) << name;
    }
}

TEST(ArtLayout, LevelHistoryPanelLiesWhereTheDisplayGoes)
{
    using namespace EditorLayout;
    const int s = pictureScale;
    const auto panel = levelHistoryPanel;
    for (const auto* name : { "expert.png", "expertBlackScholes.png" })
    {
        const auto& picture = drawnPicture(name);
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        for (int py = (panel.y - 10) * s; py < (panel.bottom() + 10) * s; ++py)
            for (int px = (panel.x - 10) * s; px < (panel.right() + 10) * s; ++px)
                if (picture.image.getPixelAt(px, py) == levelHistoryGround)
                {
                    left = std::min(left, px);
                    right = std::max(right, px);
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                }
        EXPECT_EQ(left, panel.x * s) << name;
        EXPECT_EQ(top, panel.y * s) << name;
        EXPECT_EQ(right, panel.right() * s - 1) << name;
        EXPECT_EQ(bottom, panel.bottom() * s - 1) << name;
    }
}

TEST(ArtLayout, KnobPictureTurnsInPlaceWithItsPointerUp)
{
    const auto& knob = drawnPicture(knobPictureName).image;
    ASSERT_EQ(knob.getWidth(), EditorLayout::knobPictureSize);
    ASSERT_TRUE(knob.hasAlphaChannel());

    // Transparent outside the face, opaque inside, a white pointer at the top.
    EXPECT_EQ(knob.getPixelAt(0, 0).getAlpha(), 0);
    EXPECT_EQ(knob.getPixelAt(149, 149).getAlpha(), 0);
    EXPECT_EQ(knob.getPixelAt(74, 74).getAlpha(), 255);
    EXPECT_EQ(knob.getPixelAt(74, 20), juce::Colours::white);
    EXPECT_NE(knob.getPixelAt(74, 128), juce::Colours::white);

    // The outline is symmetric about the turning centre, the point (74, 74), so turning moves no
    // edge: pixel x covers [x, x + 1], which a half turn maps onto pixel 147 - x. Anti-aliasing
    // rounds mirrored edges a little differently; an edge a pixel away would differ by far more.
    for (int y = 0; y < 148; ++y)
        for (int x = 0; x < 148; ++x)
            ASSERT_NEAR(knob.getPixelAt(x, y).getAlpha(), knob.getPixelAt(147 - x, 147 - y).getAlpha(), 16)
                << x << ", " << y;
}
