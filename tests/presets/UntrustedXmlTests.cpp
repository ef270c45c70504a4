/*
 * Tests parseUntrustedXml on raw bytes: the preset documents the code writes and common hand edits
 * parse. Empty, broken, non-UTF-8 or UTF-16 input, any DOCTYPE, and nesting beyond
 * maximumXmlNesting give nullptr instead. The depth cases hide deep markup inside attribute
 * values, references, comments and unterminated tails, so the limit has to hold however the markup
 * is dressed up.
 */
#include "ConfigFolderFixture.h"

#include "presets/UntrustedXml.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::unique_ptr<juce::XmlElement> parseBytes(const std::string& text)
{
    // Passed as a MemoryBlock of the exact bytes, so embedded NULs and invalid UTF-8 reach the
    // parser unchanged.
    return parseUntrustedXml(juce::MemoryBlock(text.data(), text.size()));
}

std::string repeat(const std::string& piece, int count)
{
    std::string text;
    // Reserves the full length once; 300000 repeats of a three-byte piece already come to 900000
    // bytes.
    text.reserve(piece.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string nested(int depth)
{
    // depth opening tags followed by as many closing ones, so nested(n) is well-formed with n
    // levels.
    return repeat("<a>", depth) + repeat("</a>", depth);
}

// Deep enough that the recursive parser would overflow any thread's stack.
constexpr int hostileDepth = 300000;
} // namespace

TEST(UntrustedXml, AcceptsTheDocumentsWeWriteAndOrdinaryHandEdits)
{
    const std::string written = asString(readBytes(testDataFile("factory-presets.expected.xml")));
    // The last case sits exactly at maximumXmlNesting and must parse, while one level more is
    // refused below; an unknown entity and junk after the root are tolerated.
    const std::string cases[] = {
        written,
        "\xEF\xBB\xBF" + written,
        "<SinewhorlPresets/>",
        "<!-- a note --><?pi data?>\n<SinewhorlPresets a='1' b = \"2\"><!-- <a> --><![CDATA[<b>]]>text &amp; "
        "&#38; &#x26; &unknown; <?pi <c> ?></SinewhorlPresets>",
        "<SinewhorlPresets d=\"&lt;a&gt; &#233; \xC3\xA9\"/>",
        "<SinewhorlPresets/> anything after the root is never read <",
        nested(maximumXmlNesting),
    };

    for (const auto& text : cases)
        EXPECT_NE(parseBytes(text), nullptr) << text.substr(0, 200);
}

TEST(UntrustedXml, BomIsNotPartOfTheDocument)
{
    // The three leading bytes are the UTF-8 byte order mark; the tag name must not include them.
    const auto root = parseBytes("\xEF\xBB\xBF<SinewhorlPresets version=\"1.0\"/>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "SinewhorlPresets");
}

TEST(UntrustedXml, RefusesTextThatIsNotPlainWellFormedXml)
{
    // Covers unterminated constructs, character references to no valid character (zero, a
    // surrogate, past U+10FFFF, too many digits), a markup declaration inside the root, and
    // encodings other than UTF-8.
    const std::string cases[] = {
        "",
        "   ",
        "\xEF\xBB\xBF",
        "not xml",
        "<SinewhorlPresets",
        "<SinewhorlPresets><Algorithm>",
        "<SinewhorlPresets a=\"unterminated/>",
        "<SinewhorlPresets a=unquoted/>",
        "<SinewhorlPresets><!-- unterminated </SinewhorlPresets>",
        "<SinewhorlPresets><![CDATA[ unterminated </SinewhorlPresets>",
        "<SinewhorlPresets>&amp</SinewhorlPresets>",
        "<SinewhorlPresets>&#;</SinewhorlPresets>",
        "<SinewhorlPresets>&#0;</SinewhorlPresets>",
        "<SinewhorlPresets>&#xD800;</SinewhorlPresets>",
        "<SinewhorlPresets>&#x110000;</SinewhorlPresets>",
        "<SinewhorlPresets>&#9999999999999;</SinewhorlPresets>",
        "<SinewhorlPresets a=\"&bad\"/>",
        "<SinewhorlPresets><!ELEMENT x ANY></SinewhorlPresets>",
        "<\xC3\xA9/>",
        "<SinewhorlPresets a=\"\xC3\"/>",        // cut multi-byte sequence
        "<SinewhorlPresets a=\"\xFF\xFE\"/>",    // no UTF-8 at all
        std::string("\xFF\xFE<\0a\0/\0>\0", 10), // UTF-16 is not a format we write
        nested(maximumXmlNesting + 1),
    };

    for (const auto& text : cases)
        EXPECT_EQ(parseBytes(text), nullptr) << text.substr(0, 200);
}

TEST(UntrustedXml, RefusesEveryDoctypeSoNoEntityIsEverExpanded)
{
    // A real file with known text, so an expanded entity would have something to pull in; every
    // case must still give nullptr.
    const auto secret = juce::File::createTempFile(".secret");
    ASSERT_TRUE(secret.replaceWithText("SECRET-CONTENT"));
    const auto path = secret.getFullPathName().toStdString();

    // Refused with or without entities: a bare DOCTYPE, external and internal entities, a
    // self-referencing one, and a lower-case doctype after a declaration and a comment.
    const std::string cases[] = {
        "<!DOCTYPE SinewhorlPresets>\n<SinewhorlPresets/>",
        "<!DOCTYPE SinewhorlPresets SYSTEM \"" + path + "\"><SinewhorlPresets>&x;</SinewhorlPresets>",
        "<!DOCTYPE SinewhorlPresets [<!ENTITY x SYSTEM \"" + path +
            "\">]><SinewhorlPresets><Algorithm><Preset description=\"&x;\"/></Algorithm></SinewhorlPresets>",
        "<!DOCTYPE s [<!ENTITY a \"<a><a><a>\">]><SinewhorlPresets>&a;&a;&a;</SinewhorlPresets>",
        "<!DOCTYPE s [<!ENTITY a \"&a;\">]><SinewhorlPresets>&a;</SinewhorlPresets>",
        "<?xml version=\"1.0\"?><!-- c --><!doctype s><SinewhorlPresets/>",
    };

    for (const auto& text : cases)
        EXPECT_EQ(parseBytes(text), nullptr) << text;

    secret.deleteFile();
}

// Each text nests elements far beyond the limit in a way that a naive count of "<", "</" and "/>"
// would miss: markup hidden in places the parser reads differently. None may reach the parser.
TEST(UntrustedXml, RefusesDeepNestingHoweverItIsDisguised)
{
    // Each piece repeats hostileDepth times, so the text nests 300000 levels whichever way the
    // hiding trick is read.
    const std::pair<const char*, std::string> cases[] = {
        { "plain", repeat("<a>", hostileDepth) },
        { "closed", nested(hostileDepth) },
        { "self-closing text inside values", repeat("<a x=\"/>\">", hostileDepth) },
        { "end tags inside values", repeat("<a x='</a>'>", hostileDepth) },
        { "end tag hidden by an unterminated reference", repeat("<a>&x</a>;", hostileDepth) },
        { "end tag hidden by a bad numeric reference", repeat("<a>&#x</a>", hostileDepth) },
        { "comment inside a tag", repeat("<a x=<!---->\"</a>\">", hostileDepth) },
        { "space after the bracket", repeat("< a>", hostileDepth) },
        { "unterminated tail", "<r>" + repeat("<a><b/>", hostileDepth) + "<!--" },
    };

    for (const auto& [name, text] : cases)
        EXPECT_EQ(parseBytes(text), nullptr) << name;
}
