/*
 * Pulls the XML text out of a saved state block. It checks the header, cuts the declared length to
 * the bytes present, ends the text at its first NUL and refuses text over maximumStateTextSize.
 */
#include "StateBlock.h"

#include <cstring>

std::optional<juce::MemoryBlock> extractStateText(const void* data, int sizeInBytes)
{
    // A block of the header alone or less holds no text byte.
    if (data == nullptr || sizeInBytes <= stateBlockHeaderSize)
        return std::nullopt;

    const auto* bytes = static_cast<const char*>(data);

    if (juce::ByteOrder::littleEndianInt(bytes) != stateBlockMagic)
        return std::nullopt;

    const auto declaredLength = static_cast<juce::int32>(juce::ByteOrder::littleEndianInt(bytes + 4));

    if (declaredLength <= 0)
        return std::nullopt;

    const auto* text = bytes + stateBlockHeaderSize;
    // A declared length of 100 in a 50-byte block leaves 42 readable bytes.
    const auto available = std::min(declaredLength, sizeInBytes - stateBlockHeaderSize);

    // Only as far as a text of the largest size could reach is searched for its end.
    const auto searched = std::min(available, maximumStateTextSize + 1);
    // One byte past the largest size is searched, so a longer text without a NUL in reach falls to
    // the check below.
    const auto* nul = static_cast<const char*>(std::memchr(text, 0, static_cast<size_t>(searched)));
    // Without a NUL the whole readable span is the text.
    const auto length = nul != nullptr ? static_cast<int>(nul - text) : available;

    if (length > maximumStateTextSize)
        return std::nullopt;

    return juce::MemoryBlock(text, static_cast<size_t>(length));
}
