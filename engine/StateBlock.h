#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The saved state's envelope as the framework writes it (copyXmlToBinary): the magic "VC2!", the
// text's length as a 32-bit little-endian integer, the UTF-8 text and a closing NUL.
constexpr juce::uint32 stateBlockMagic = 0x21324356;
constexpr int stateBlockHeaderSize = 8;

// Largest state text read. A real one is about 2 KB; a block far beyond that is none of ours and
// would only cost the host's thread time.
constexpr int maximumStateTextSize = 64 * 1024;

// The XML text of a state block, read as the framework reads it but with every bound checked:
// nothing when the block is too short, has another magic number, a length of zero or less, or
// text longer than maximumStateTextSize. A length beyond the block is cut to the block, and the
// text ends at its first NUL.
std::optional<juce::MemoryBlock> extractStateText(const void* data, int sizeInBytes);
