#pragma once

#include "EditorPage.h"
#include "ParameterNumbers.h"

// Where everything of the editor window stands, in window units. The background pictures, the
// knobs, the click regions and the painted overlays are all placed from these numbers, so the
// art and the behaviour on top of it cannot drift apart. No framework types: the art generator
// and the tests read this without a window.

struct LayoutRect
{
    int x;
    int y;
    int w;
    int h;

    constexpr int right() const noexcept { return x + w; }
    constexpr int bottom() const noexcept { return y + h; }
    constexpr int centreX() const noexcept { return x + w / 2; }
    constexpr int centreY() const noexcept { return y + h / 2; }
};

struct LayoutRectF
{
    float x;
    float y;
    float w;
    float h;
};

namespace EditorLayout
{
constexpr int windowWidth = 680;
constexpr int windowHeight = 640;

// The background pictures hold twice the window's pixels and are drawn at half size.
constexpr int pictureScale = 2;
constexpr int pictureWidth = windowWidth * pictureScale;
constexpr int pictureHeight = windowHeight * pictureScale;

constexpr int knobSize = 75;
constexpr int knobPictureSize = knobSize * pictureScale;

// The header with the product name and the page tabs spans the left area; the meter column
// and the three always-visible knobs live in the right column.
constexpr LayoutRect headerArea { 0, 0, 575, 65 };
constexpr int rightColumnLeft = 575;

constexpr LayoutRect levelHistoryPanel { 16, 418, 544, 208 };
constexpr LayoutRect presetNameStrip { 0, 600, 578, 40 };

// The meter column: six bars of equal width, left edges at meterArea.x + k * meterBarWidth.
constexpr LayoutRectF meterArea { 592.0f, 20.0f, 63.333336f, 244.0f };
constexpr int meterBarCount = 6;
constexpr float meterBarWidth = meterArea.w / (float) meterBarCount;
} // namespace EditorLayout

// The meter bars by role, left channel first.
namespace MeterBar
{
enum : int
{
    inputLeft = 0,
    inputRight = 1,
    reductionLeft = 2,
    reductionRight = 3,
    outputLeft = 4,
    outputRight = 5,
};
} // namespace MeterBar

// The base theme's picture of every page. The other themes' main pages are named in the theme
// table.
constexpr PerPage<const char*> pagePictureNames { {
    "main.png",
    "expert.png",
    "expertBlackScholes.png",
    "sidechain.png",
    "sidechainInactive.png",
    "settings.png",
    "credits.png",
} };

constexpr const char* knobPictureName = "knob.png";

// Top-left corners of the visible knobs, each knobSize square.
struct KnobPlace
{
    int parameter;
    int x;
    int y;

    constexpr LayoutRect bounds() const noexcept { return { x, y, EditorLayout::knobSize, EditorLayout::knobSize }; }
};

constexpr KnobPlace knobPlaces[] = {
    { ParameterNumber::inputGain, 589, 285 },   { ParameterNumber::mixWet, 589, 400 },
    { ParameterNumber::outputGain, 589, 516 },  { ParameterNumber::sideChainGain, 463, 421 },
    { ParameterNumber::attackTime, 397, 77 },   { ParameterNumber::releaseTime, 94, 107 },
    { ParameterNumber::stereoLink, 479, 135 },  { ParameterNumber::kappa, 27, 163 },
    { ParameterNumber::gamma, 397, 194 },       { ParameterNumber::lambda, 94, 223 },
    { ParameterNumber::theta, 479, 249 },       { ParameterNumber::feedback, 27, 283 },
    { ParameterNumber::feedbackTilt, 94, 330 }, { ParameterNumber::ceiling, 397, 313 },
};

constexpr int knobPlaceCount = (int) (sizeof(knobPlaces) / sizeof(knobPlaces[0]));

// The knob place of a parameter, or nullptr for a parameter without a visible knob.
constexpr const KnobPlace* findKnobPlace(int parameter) noexcept
{
    for (const auto& place : knobPlaces)
        if (place.parameter == parameter)
            return &place;
    return nullptr;
}

// The black label boxes under the right column's knobs; a short tick rises from the top of
// each toward its knob's centre.
struct KnobLabelBox
{
    int parameter;
    LayoutRect box;
};

constexpr KnobLabelBox knobLabelBoxes[] = {
    { ParameterNumber::inputGain, { 601, 368, 51, 22 } },
    { ParameterNumber::mixWet, { 601, 483, 51, 22 } },
    { ParameterNumber::outputGain, { 601, 599, 51, 22 } },
};
