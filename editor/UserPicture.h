#pragma once

#include <juce_graphics/juce_graphics.h>

// A background picture from a file the user placed: checked from its header before any pixel is
// decoded (a known format, complete, of sane size), then decoded from memory and brought to the
// size of the built-in pictures, so painting costs the same for every theme. A null image for a
// missing, unreadable, refused or undecodable file.
juce::Image loadUserPicture(const juce::File& file);

// The decoded picture stretched onto an opaque canvas of the built-in pictures' size; transparent
// parts show black.
juce::Image fitToPictureSize(const juce::Image& picture);
