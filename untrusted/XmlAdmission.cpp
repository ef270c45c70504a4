#include "XmlAdmission.h"

#include <expat.h>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
constexpr size_t maximumHexReferenceDigits = 8;
constexpr size_t maximumDecimalReferenceDigits = 12;

// The framework writes a stored settings value given as an element, found at this depth, on a
// single line.
constexpr int firstDepthWrittenOnOneLine = 3;

// The longest text the framework's writer puts in place of one character ("&#1114111;").
constexpr juce::int64 longestWrittenEscape = 10;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A well-formed document has a raw "&#" only where a character reference starts, or inside a
// comment, CDATA section or processing instruction, where refusing a long digit run costs nothing.
bool hasOverlongCharacterReference(std::string_view text)
{
    for (auto start = text.find("&#"); start != std::string_view::npos; start = text.find("&#", start + 2))
    {
        auto position = start + 2;
        const bool hex = position < text.size() && (text[position] == 'x' || text[position] == 'X');
        position += hex ? 1 : 0;

        size_t digits = 0;

        for (; position < text.size() && (hex ? isHexDigit(text[position]) : isDecimalDigit(text[position]));
             ++position)
            ++digits;

        if (digits > (hex ? maximumHexReferenceDigits : maximumDecimalReferenceDigits))
            return true;
    }

    return false;
}

size_t lengthOfLeadingSpace(std::string_view text)
{
    const std::string_view byteOrderMark("\xEF\xBB\xBF");
    size_t length = text.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;

    while (length < text.size() && isXmlSpace(text[length]))
        ++length;

    return length;
}

// Characters the framework's writer keeps as they are; every other one becomes a reference.
bool isWrittenPlain(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;

    return std::string_view(" .,;:-()_+=?!$#@[]/|*%~{}'\\").find(static_cast<char>(c)) != std::string_view::npos;
}

// Counts, per quoted value of a well-formed start tag, the characters that cost the framework an
// extra copy of the value: references ("&") and whatever its writer would escape (a multi-byte
// character counts once, at its lead byte).
juce::int64 attributeCopyWork(std::string_view startTag)
{
    juce::int64 work = 0;
    char quote = 0;
    juce::int64 escapes = 0;
    juce::int64 bytes = 0;

    for (const char c : startTag)
    {
        if (quote == 0)
        {
            if (c == '"' || c == '\'')
            {
                quote = c;
                escapes = 0;
                bytes = 0;
            }
            continue;
        }

        if (c == quote)
        {
            work += (escapes + 1) * (bytes + longestWrittenEscape * escapes);
            quote = 0;
            continue;
        }

        const auto byte = static_cast<unsigned char>(c);
        const bool continuationByte = byte >= 0x80 && byte < 0xc0;

        ++bytes;
        escapes += (!continuationByte && !isWrittenPlain(byte)) ? 1 : 0;
    }

    return work;
}

juce::String fromUtf8(const char* text)
{
    return juce::String::fromUTF8(text);
}

// One expat pass over a document. Expat checks well-formedness; the handlers add the limits and,
// when asked, build the element tree.
class ExpatPass
{
public:
    // `documentText` begins `offset` bytes into the file it came from.
    ExpatPass(std::string_view documentText, size_t offset, const XmlAdmissionOptions& passOptions)
        : text(documentText), textOffset(offset), options(passOptions), parser(XML_ParserCreate("UTF-8"))
    {
    }

    ~ExpatPass()
    {
        if (parser != nullptr)
            XML_ParserFree(parser);
    }

    XmlAdmission run()
    {
        if (parser == nullptr || hasOverlongCharacterReference(text))
            return {};

        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, onStartElement, onEndElement);
        XML_SetProcessingInstructionHandler(parser, onProcessingInstruction);
        XML_SetStartDoctypeDeclHandler(parser, onDoctype);

        XML_SetCharacterDataHandler(parser, onCharacterData);
        XML_SetStartCdataSectionHandler(parser, onStartCdata);

        const auto status = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);

        // The framework reads nothing past the root element, so parsing stops there too.
        if (refused || !rootEnded || (status != XML_STATUS_OK && XML_GetErrorCode(parser) != XML_ERROR_ABORTED))
            return {};

        XmlAdmission admission;
        admission.admitted = true;
        admission.root = std::move(root);
        return admission;
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
        std::string text;
    };

    std::string_view text;
    size_t textOffset;
    XmlAdmissionOptions options;
    XML_Parser parser;
    bool refused = false;
    bool rootEnded = false;
    int depth = 0;

    // Per open element: whether text has come inside it since its last child element (text as the
    // framework's tree has it: a CDATA section or any character that is not white space).
    std::vector<bool> textSinceLastChild;
    juce::int64 copyWork = 0;
    std::unordered_set<std::string> names;
    std::vector<OpenElement> open;
    std::unique_ptr<juce::XmlElement> root;

    static ExpatPass& of(void* userData) { return *static_cast<ExpatPass*>(userData); }

    void refuse()
    {
        refused = true;
        XML_StopParser(parser, XML_FALSE);
    }

    bool addName(const char* name)
    {
        names.emplace(name);
        return names.size() <= static_cast<size_t>(maximumXmlNames);
    }

    std::string_view currentEventText() const
    {
        const auto start = XML_GetCurrentByteIndex(parser);
        const auto count = XML_GetCurrentByteCount(parser);

        if (start < 0 || count <= 0 || static_cast<size_t>(start) + static_cast<size_t>(count) > text.size())
            return {};

        return text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
    }

    bool startTagWithinFirstRead() const
    {
        const auto end = XML_GetCurrentByteIndex(parser) + XML_GetCurrentByteCount(parser);
        return end > 0 && static_cast<size_t>(end) + textOffset <= static_cast<size_t>(frameworkFirstReadSize);
    }

    bool admitsStartTag(const char* name, const char** attributes)
    {
        if (++depth > maximumXmlNesting || !addName(name))
            return false;

        if (depth == 1 && options.rootStartTagWithinFirstRead && !startTagWithinFirstRead())
            return false;

        if (!admitsPlaceAfterText())
            return false;

        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
            if (!addName(*attribute))
                return false;

        const auto startTag = currentEventText();

        if (startTag.empty())
            return false;

        copyWork += attributeCopyWork(startTag);
        return copyWork <= maximumAttributeCopyWork;
    }

    // The framework writes a settings value given as an element (depth 3) on a single line, and its
    // single-line writer passes a null pointer to strlen for an element that follows text there and
    // holds elements or a few attributes itself; so inside such a value no element follows text.
    bool admitsPlaceAfterText()
    {
        if (!textSinceLastChild.empty())
        {
            const bool followsText = textSinceLastChild.back();
            const auto parentDepth = static_cast<int>(textSinceLastChild.size());
            textSinceLastChild.back() = false;

            if (followsText && parentDepth >= firstDepthWrittenOnOneLine)
                return false;
        }

        textSinceLastChild.push_back(false);
        return true;
    }

    void markText(const char* data, int length)
    {
        if (!textSinceLastChild.empty() && std::any_of(data, data + length, [](char c) { return !isXmlSpace(c); }))
            textSinceLastChild.back() = true;
    }

    // Text that is only white space is left out, as the framework leaves it out.
    static void flushText(OpenElement& element)
    {
        const bool hasContent =
            std::any_of(element.text.begin(), element.text.end(), [](char c) { return !isXmlSpace(c); });

        if (hasContent)
            element.children.emplace_back(juce::XmlElement::createTextElement(
                juce::String::fromUTF8(element.text.data(), static_cast<int>(element.text.size()))));

        element.text.clear();
    }

    void openElement(const char* name, const char** attributes)
    {
        if (!open.empty())
            flushText(open.back());

        auto element = std::make_unique<juce::XmlElement>(fromUtf8(name));

        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
            element->setAttribute(juce::Identifier(fromUtf8(attribute[0])), fromUtf8(attribute[1]));

        open.push_back({ std::move(element), {}, {} });
    }

    // Children are linked in at the end, each at the front, since appending walks the whole list.
    void closeElement()
    {
        auto closing = std::move(open.back());
        open.pop_back();
        flushText(closing);

        for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
            closing.element->prependChildElement(child->release());

        if (open.empty())
            root = std::move(closing.element);
        else
            open.back().children.push_back(std::move(closing.element));
    }

    static void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& pass = of(userData);

        if (!pass.admitsStartTag(name, attributes))
        {
            pass.refuse();
            return;
        }

        if (pass.options.buildTree)
            pass.openElement(name, attributes);
    }

    // Expat still reports the end of an empty element whose start was refused.
    static void XMLCALL onEndElement(void* userData, const XML_Char*)
    {
        auto& pass = of(userData);

        if (pass.refused)
            return;

        if (pass.options.buildTree)
            pass.closeElement();

        pass.textSinceLastChild.pop_back();

        if (--pass.depth == 0)
        {
            pass.rootEnded = true;
            XML_StopParser(pass.parser, XML_FALSE);
        }
    }

    static void XMLCALL onCharacterData(void* userData, const XML_Char* data, int length)
    {
        auto& pass = of(userData);

        if (pass.refused)
            return;

        pass.markText(data, length);

        if (pass.options.buildTree && !pass.open.empty())
            pass.open.back().text.append(data, static_cast<size_t>(length));
    }

    // The framework makes every CDATA section a text element, even an empty one.
    static void XMLCALL onStartCdata(void* userData)
    {
        auto& pass = of(userData);

        if (!pass.textSinceLastChild.empty())
            pass.textSinceLastChild.back() = true;
    }

    static void XMLCALL onProcessingInstruction(void* userData, const XML_Char*, const XML_Char*)
    {
        auto& pass = of(userData);

        if (pass.depth > 0)
            pass.refuse();
    }

    static void XMLCALL onDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        of(userData).refuse();
    }

    JUCE_DECLARE_NON_COPYABLE(ExpatPass)
};
} // namespace

XmlAdmission admitXml(std::string_view utf8, const XmlAdmissionOptions& options)
{
    if (utf8.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return {};

    // The framework skips a byte-order mark and white space before an XML declaration; XML allows
    // neither white space there, but a hand-edited file may well start with an empty line.
    const auto start = std::min(utf8.size(), lengthOfLeadingSpace(utf8));
    return ExpatPass(utf8.substr(start), start, options).run();
}
