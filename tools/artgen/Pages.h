#pragma once

#include "ArtCanvas.h"
#include "ArtTheme.h"

// The content of each page, drawn over the body; the frame (header, right column) is drawn
// by the caller around it.
void drawMainPage(Canvas& c, const ArtTheme& theme);
void drawExpertPage(Canvas& c, const ArtTheme& theme, bool blackScholes);
void drawSideChainPage(Canvas& c, const ArtTheme& theme, bool inputActive);
void drawSettingsPage(Canvas& c, const ArtTheme& theme);
void drawCreditsPage(Canvas& c, const ArtTheme& theme);

// The knob picture, knobPictureSize square with transparency outside the face.
juce::Image drawKnobPicture();
