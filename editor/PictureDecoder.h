#pragma once

#include "PictureHeader.h"

#include <juce_graphics/juce_graphics.h>

// Decodes a picture of the given format from memory: the first frame of a GIF; a null image when
// the data does not decode. Malformed data must come back as a null image, never as a crash.
// Where the framework decodes with the system's libpng and libjpeg, its error handlers return into
// the libraries after a fatal error (a segmentation fault on the first corrupt PNG row), and its
// own GIF decoder overruns its tables on a corrupt code stream; so PNG and JPEG are decoded here
// through those libraries with handlers that leave the decoder properly, and GIF through giflib.
juce::Image decodePicture(PictureFormat format, const void* data, std::size_t size);
