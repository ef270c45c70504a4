// The promise the callers of the admission rest on: whatever text is admitted, the framework's own
// parser reads too, in bounded time and with no sanitizer report; as a file (its first 8 KiB alone,
// then the whole), as a string, and each stored settings value as the framework writes it on one
// line and reads it again at the next save, whether from our tree or from the framework's own.

#include "FuzzSupport.h"

#include "untrusted/UntrustedXml.h"

namespace
{
// The bytes as the framework's file reader sees them, without touching the disk.
class MemorySource : public juce::InputSource
{
public:
    explicit MemorySource(const juce::MemoryBlock& block) : bytes(block) {}

    juce::InputStream* createInputStream() override { return new juce::MemoryInputStream(bytes, false); }
    juce::InputStream* createInputStreamFor(const juce::String&) override { return nullptr; }
    juce::int64 hashCode() const override { return static_cast<juce::int64>(bytes.getSize()); }

private:
    const juce::MemoryBlock& bytes;
};

std::unique_ptr<juce::XmlElement> readAsFrameworkReadsAFile(const juce::MemoryBlock& bytes)
{
    juce::XmlDocument document { juce::String() };
    document.setInputSource(new MemorySource(bytes));

    if (document.getDocumentElement(true) == nullptr)
        return nullptr;

    return document.getDocumentElement(false);
}

// A settings value given as an element is kept as that element's text, written on one line, and
// parsed again at every save.
void rereadChildElementsAsStoredValues(const juce::XmlElement& root)
{
    for (const auto* value : root.getChildIterator())
        if (const auto* element = value->getFirstChildElement())
            juce::parseXML(element->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = bytesOf(data, size);

    if (const auto ours = parseUntrustedXml(bytes))
    {
        rereadChildElementsAsStoredValues(*ours);

        if (const auto framework = readAsFrameworkReadsAFile(bytes))
            rereadChildElementsAsStoredValues(*framework);
    }

    const auto text = juce::String::fromUTF8(static_cast<const char*>(bytes.getData()), static_cast<int>(size));

    if (isSafeToParseAsXml(text))
        if (const auto framework = juce::parseXML(text))
            rereadChildElementsAsStoredValues(*framework);

    return 0;
}
