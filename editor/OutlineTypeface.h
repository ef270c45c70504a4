#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// A typeface of font bytes in memory whose glyphs are read as outlines through FreeType, for Linux.
// The framework's typeface of memory bytes first opens every font file of the system to list them,
// which holds up the first editor of a process for as long as the system has fonts; this one
// reads the given font alone, glyph by glyph as text needs them, and draws them as the framework's
// does. Null when FreeType cannot read the bytes. The bytes must outlive the typeface.
juce::Typeface::Ptr createOutlineTypeface(const void* data, std::size_t size);
