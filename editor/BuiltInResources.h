#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// The files compiled into the module (pictures, knob, font), found by their original file names.
struct ResourceBytes
{
    const void* data = nullptr;
    std::size_t size = 0;
};

// The embedded bytes of `fileName`; empty when the module carries no such file.
ResourceBytes findBuiltInResource(const char* fileName);

// The embedded picture `fileName`, decoded by whichever image format recognises it; null when
// there is none or it does not decode.
juce::Image decodeBuiltInPicture(const char* fileName);
