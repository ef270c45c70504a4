/*
 * Both entry points pass text through admitXml. parseUntrustedXml first bounds the size and checks
 * the UTF-8, then asks for the tree with the first-read limit applied. isSafeToParseAsXml asks
 * only whether the text is admitted.
 */
#include "UntrustedXml.h"

#include "InputSize.h"

#include <string_view>

namespace
{
std::string_view viewOf(const juce::MemoryBlock& bytes)
{
    return { static_cast<const char*>(bytes.getData()), bytes.getSize() };
}

bool isUtf8(std::string_view text)
{
    return juce::CharPointer_UTF8::isValidString(text.data(), static_cast<int>(text.size()));
}
} // namespace

bool isSafeToParseAsXml(const juce::String& text)
{
    const std::string_view utf8(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return admitXml(utf8, { false, false }).admitted;
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::MemoryBlock& bytes)
{
    const auto text = viewOf(bytes);

    // The size is checked before the UTF-8 scan, so an oversized file is never walked.
    if (text.size() > static_cast<size_t>(maximumConfigurationFileSize) || !isUtf8(text))
        return nullptr;

    return admitXml(text, { true, true }).root;
}
