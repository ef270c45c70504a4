/*
 * Converts between a name-to-text map and a PROPERTIES document of VALUE elements, each with a
 * name and either a val attribute or one embedded child element. Reading parses untrusted bytes
 * and refuses the whole document if any stored val text looks like markup but is not safe to
 * parse. An embedded child is turned back into single-line text. Writing embeds every value that
 * parses as safe markup and stores the rest as plain val text.
 */
#include "SettingsDocument.h"

#include "untrusted/UntrustedXml.h"

namespace
{
constexpr const char* rootTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* textAttribute = "val";

bool looksLikeMarkup(const juce::String& text)
{
    // Any '<' counts, so "a<b" is tried as markup too; on writing it stays plain text whenever
    // parsing yields nothing.
    return text.containsChar('<');
}

// The framework parses every stored text that looks like markup again each time it saves, so a
// text holding deeply nested (escaped) markup would overflow the stack at its next save.
bool hasOnlySafeValues(const juce::XmlElement& root)
{
    for (const auto* value : root.getChildIterator())
    {
        const auto text = value->getStringAttribute(textAttribute);

        if (looksLikeMarkup(text) && !isSafeToParseAsXml(text))
            return false;
    }

    return true;
}

juce::String storedText(const juce::XmlElement& value)
{
    // Only the first child element is read, and it wins over any val attribute on the same
    // element.
    if (const auto* markup = value.getFirstChildElement())
        return markup->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());

    return value.getStringAttribute(textAttribute);
}

std::unique_ptr<juce::XmlElement> parseMarkupText(const juce::String& text)
{
    if (looksLikeMarkup(text) && isSafeToParseAsXml(text))
        return juce::parseXML(text);

    return nullptr;
}
} // namespace

std::optional<juce::StringPairArray> readSettingsDocument(const juce::MemoryBlock& bytes)
{
    const auto root = parseUntrustedXml(bytes);

    // Tag names are compared as the framework compares them, without letter case.
    if (root == nullptr || !root->getTagName().equalsIgnoreCase(rootTag) || !hasOnlySafeValues(*root))
        return std::nullopt;

    juce::StringPairArray values(false);

    for (const auto* value : root->getChildIterator())
    {
        const auto key = value->getStringAttribute(nameAttribute);

        // Other tags and empty names are skipped. The map ignores letter case, so "Gain" and
        // "gain" share one entry, and the later element wins.
        if (value->getTagName().equalsIgnoreCase(valueTag) && key.isNotEmpty())
            values.set(key, storedText(*value));
    }

    return values;
}

std::unique_ptr<juce::XmlElement> makeSettingsDocument(const juce::StringPairArray& values)
{
    auto root = std::make_unique<juce::XmlElement>(rootTag);

    for (int i = 0; i < values.size(); ++i)
    {
        auto* value = root->createNewChildElement(valueTag);
        value->setAttribute(nameAttribute, values.getAllKeys()[i]);

        if (auto markup = parseMarkupText(values.getAllValues()[i]))
            value->addChildElement(markup.release());
        else
            value->setAttribute(textAttribute, values.getAllValues()[i]);
    }

    return root;
}
