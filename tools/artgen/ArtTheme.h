#pragma once

#include "ArtContrast.h"

// How a theme draws the main page's rows and meters.
enum class RowLabels
{
    words,       // FAST, A, R, FF, FB, # and the circles' values
    animals,     // a falcon and a snail at the attack row's ends, no words elsewhere
    handwritten, // handwritten row names, a jet and a dog at the attack row's ends
    none         // no row labels at all
};

enum class MeterArt
{
    leds,          // lit LED squares in level colours
    pinkTurquoise, // plain bars: levels pink, reduction turquoise
    whiteBars      // plain white bars
};

enum class RingArt
{
    outline, // a ring outline
    dot      // a filled dot
};

// The colours and choices of one theme. Only the base theme draws every page; the others draw
// the main page with the same elements at the same places.
struct ArtTheme
{
    int number;
    const char* name;

    juce::Colour bodyInner; // centre (radial) or top (vertical) of the body gradient
    juce::Colour bodyOuter;
    bool radialBody;

    juce::Colour header;
    juce::Colour productText;
    juce::Colour accent;
    juce::Colour tab;
    juce::Colour tabActive;
    juce::Colour tabIcon;

    juce::Colour tile;
    juce::Colour tileBorder; // rim and bezel of every tile, under the run-time outline
    juce::Colour tileTopEdge;
    juce::Colour tileText;
    juce::Colour divider;
    juce::Colour trace; // attack and release curves, responses on tiles

    juce::Colour ring;
    juce::Colour ringFill;
    juce::Colour ringText; // the numbers in the preset circles
    juce::Colour rowWord;

    juce::Colour nameStrip; // ground of the white preset name; transparent: the body carries it

    juce::Colour rightColumn;
    juce::Colour meterPanel;
    juce::Colour meterLabel; // the column names and scales on the meter panel
    juce::Colour tick;       // the ticks from the knob label boxes up to the knobs
    juce::Colour labelBox;
    juce::Colour labelBoxText;

    RowLabels rowLabels;
    MeterArt meterArt;
    RingArt ringArt;
    bool blankUnknownTiles; // tiles of the algorithms 7 to 14 stay empty
    bool rowWordPlates;     // row words stand on small plates of the tile colour, where the body's
                            // gradient spans too wide a range for any one text colour
};

// Themes 1 to 8; theme 1 is the base theme.
const std::vector<ArtTheme>& artThemes();
const ArtTheme& baseTheme();

// Every pair of text colour and the colour it stands on that misses minimumTextContrast, as
// readable lines; empty when the palette is fit to use.
juce::StringArray findContrastFaults(const ArtTheme& theme);
