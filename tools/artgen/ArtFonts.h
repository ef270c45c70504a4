#pragma once

#include <juce_graphics/juce_graphics.h>

// The typefaces the pictures are lettered in, read from Debian's font packages. The plug-in
// itself embeds only the display font; these are needed to draw the art, not to run it.
enum class Face
{
    light,      // JetBrains Mono Light: body text
    regular,    // JetBrains Mono Regular: labels
    bold,       // JetBrains Mono Bold: tile names
    extraBold,  // JetBrains Mono ExtraBold: the product name
    armenian,   // Noto Sans Armenian Bold
    georgian,   // Noto Sans Georgian Bold
    hebrew,     // Noto Sans Hebrew Bold
    handwriting // Breip: the colourful theme's labels
};

struct FaceFile
{
    Face face;
    const char* path;
    const char* package; // the Debian package that ships it
};

// Every face's file, for the tests and for the error message when one is missing.
const std::vector<FaceFile>& faceFiles();

// Loads every face; false (with the missing file named in `error`) if any cannot be read.
bool loadFaces(juce::String& error);

// Drops the loaded typefaces, before the framework's own shutdown.
void releaseFaces();

// A font of a loaded face at a height in window units, with the given extra letter spacing.
juce::Font artFont(Face face, float height, float tracking = 0.0f);
