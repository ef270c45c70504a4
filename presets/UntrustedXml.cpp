#include "UntrustedXml.h"

#include <cstring>
#include <limits>

namespace
{
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

bool isMarkupSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isUsableCodePoint(long long value)
{
    return value > 0 && value <= 0x10ffff && !(value >= 0xd800 && value <= 0xdfff);
}

// Walks the markup the way the framework's recursive parser will, counting open elements, before
// that parser sees the text. It accepts only a strict subset of what the parser tolerates, so on
// every text it accepts both agree on where each element starts and ends: anything ambiguous (an
// unterminated construct, a malformed reference that the parser would skip past markup with, a
// DOCTYPE, markup inside a tag) is refused rather than guessed at.
class MarkupScanner
{
public:
    MarkupScanner(const char* text, int maximumDepth) : position(text), depthLimit(maximumDepth) {}

    bool accepts()
    {
        if (!skipProlog() || *position != '<' || !startTag())
            return false;

        while (depth > 0)
            if (!contentItem())
                return false;

        // The parser stops after the root element and ignores whatever follows it.
        return true;
    }

private:
    const char* position;
    const int depthLimit;
    int depth = 0;

    bool startsWith(const char* prefix) const { return std::strncmp(position, prefix, std::strlen(prefix)) == 0; }

    bool skipPast(const char* terminator)
    {
        const char* found = std::strstr(position, terminator);

        if (found == nullptr)
            return false;

        position = found + std::strlen(terminator);
        return true;
    }

    void skipSpaces()
    {
        while (isMarkupSpace(*position))
            ++position;
    }

    void skipName()
    {
        while (isNameChar(*position))
            ++position;
    }

    bool skipProlog()
    {
        for (;;)
        {
            skipSpaces();

            if (startsWith("<?"))
            {
                position += 2;
                if (!skipPast("?>"))
                    return false;
            }
            else if (startsWith("<!--"))
            {
                position += 4;
                if (!skipPast("-->"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    bool startTag()
    {
        ++position;

        if (!isNameChar(*position))
            return false;

        skipName();

        for (;;)
        {
            skipSpaces();

            if (startsWith("/>"))
            {
                position += 2;
                return true;
            }

            if (*position == '>')
            {
                ++position;
                return ++depth <= depthLimit;
            }

            if (!isNameChar(*position) || !attribute())
                return false;
        }
    }

    bool attribute()
    {
        skipName();
        skipSpaces();

        if (*position != '=')
            return false;

        ++position;
        skipSpaces();

        const char quote = *position;

        if (quote != '"' && quote != '\'')
            return false;

        ++position;

        while (*position != quote)
        {
            if (*position == '\0')
                return false;

            if (*position == '&')
            {
                if (!reference())
                    return false;
            }
            else
            {
                ++position;
            }
        }

        ++position;
        return true;
    }

    // The parser looks for a reference's end with no bound (a named one up to the next ';'
    // anywhere in the text, a bad numeric one by skipping a character), so only references it
    // ends exactly where XML does are let through.
    bool reference()
    {
        ++position;

        if (*position != '#')
        {
            const char* nameStart = position;
            skipName();

            if (position == nameStart || *position != ';')
                return false;

            ++position;
            return true;
        }

        ++position;
        long long value = 0;
        int digits = 0;

        if (*position == 'x' || *position == 'X')
        {
            ++position;

            for (; hexDigitValue(*position) >= 0 && digits < 8; ++position, ++digits)
                value = value * 16 + hexDigitValue(*position);
        }
        else
        {
            for (; isDecimalDigit(*position) && digits < 12; ++position, ++digits)
                value = value * 10 + (*position - '0');
        }

        if (digits == 0 || *position != ';' || !isUsableCodePoint(value))
            return false;

        ++position;
        return true;
    }

    bool contentItem()
    {
        switch (*position)
        {
            case '\0': return false;
            case '&': return reference();
            case '<': return markupInContent();
            default: ++position; return true;
        }
    }

    bool markupInContent()
    {
        if (startsWith("<!--"))
        {
            position += 4;
            return skipPast("-->");
        }

        if (startsWith("<![CDATA["))
        {
            position += 9;
            return skipPast("]]>");
        }

        if (startsWith("<?"))
        {
            position += 2;
            return skipPast("?>");
        }

        if (startsWith("</"))
        {
            position += 2;
            if (!skipPast(">"))
                return false;

            --depth;
            return true;
        }

        // "<!DOCTYPE", "<!ENTITY" and the like have no place inside a document.
        if (startsWith("<!"))
            return false;

        return startTag();
    }
};

juce::String decodeUtf8(const juce::MemoryBlock& bytes)
{
    auto* data = static_cast<const char*>(bytes.getData());
    auto size = bytes.getSize();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark(data))
    {
        data += 3;
        size -= 3;
    }

    if (size == 0 || !juce::CharPointer_UTF8::isValidString(data, static_cast<int>(size)))
        return {};

    return juce::String(juce::CharPointer_UTF8(data), juce::CharPointer_UTF8(data + size));
}
} // namespace

bool isSafeToParseAsXml(const juce::String& text)
{
    return MarkupScanner(text.toRawUTF8(), maximumXmlNesting).accepts();
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return nullptr;

    const auto text = decodeUtf8(bytes);

    if (text.isEmpty() || !isSafeToParseAsXml(text))
        return nullptr;

    // Built from text, the document has no input source, so it can never open another file.
    juce::XmlDocument document(text);
    return document.getDocumentElement();
}
