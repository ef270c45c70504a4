#pragma once

#include "ArtCanvas.h"
#include "ArtTheme.h"

#include <vector>

// The meter column's art: the black panel, the bars at full scale under the painted masks, their
// scales and their names.

// The lit art of one bar (0 to 5), in window units: whole units, so that at the window's size it
// lies inside the pixels the bar's mask covers completely. A bar is one unbroken column, so a mask
// of any height leaves whole art above or below it.
juce::Rectangle<float> meterBarArt(int bar);

// A printed mark of a meter scale: its text and the y the masks' mapping gives its value.
struct MeterScaleMark
{
    juce::String text;
    float y;
};

// Level bars: dBFS, linear in amplitude with 0 dBFS at the top. Reduction bars: dB from the top.
std::vector<MeterScaleMark> levelScaleMarks();
std::vector<MeterScaleMark> reductionScaleMarks();

void drawMeterPanel(Canvas& c, const ArtTheme& theme);
