#pragma once

#include "Pictures.h"

// What a user must be able to read and see in a picture, measured on its pixels. The generator
// refuses to write pictures that fail any of these, and the tests run them on what it draws.
// Each returns its faults as readable lines; none means the picture passes.

// Every text: its capitals (or a script's own letters) at least smallestLetterHeight tall, and
// minimumTextContrast against every pixel of its ground.
juce::StringArray findTextFaults(const Picture& picture);

// Every shape a user reads (icons, curves): minimumMarkContrast against every pixel around it.
juce::StringArray findShapeFaults(const Picture& picture);

// Main pages: the preset name, painted white, reads at minimumTextContrast on every pixel of its
// strip.
juce::StringArray findNameStripFaults(const Picture& picture);

// Every outline painting can draw on the picture's page, in every look it can have there, stands
// out from the art under it (minimumOutlineContrast over visibleOutlineWidth all the way round).
juce::StringArray findHighlightFaults(const Picture& picture);

// Meter art only in window pixels that the bars' masks cover whole, so a closed mask hides all.
juce::StringArray findMeterArtFaults(const Picture& picture);

// All of the above.
juce::StringArray findPictureFaults(const Picture& picture);
