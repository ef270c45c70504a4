#include "tests/presets/FileBytes.h"
#include "untrusted/InputSize.h"
#include "untrusted/UntrustedXml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
std::unique_ptr<juce::XmlElement> parseBytes(const std::string& text)
{
    return parseUntrustedXml(juce::MemoryBlock(text.data(), text.size()));
}

std::string repeat(const std::string& piece, int count)
{
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string nested(int depth)
{
    return repeat("<a>", depth) + repeat("</a>", depth);
}

// A root element carrying `count` distinct attribute names besides its own name.
std::string withNames(int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " n" + std::to_string(i) + "=\"\"";
    return "<r" + attributes + "/>";
}

// One attribute holding `count` references: each makes the framework copy the value so far.
std::string withReferencesInOneAttribute(int count)
{
    return "<r><a b=\"" + repeat("&lt;", count) + "\"/></r>";
}

// A root whose start tag ends at byte `end` of the file, after a comment that fills the space.
std::string withRootStartTagEndingAt(size_t end)
{
    const std::string tag = "<r>";
    const auto filler = end - tag.size() - std::string("<!---->").size();
    return "<!--" + std::string(filler, 'x') + "-->" + tag + "</r>";
}

// The reproducers of a hang in the framework's parser, as each of the three files would hold it.
const char* const processingInstructionHangs[] = {
    "<SinewhorlPresets><?x?>a</SinewhorlPresets>",
    "<PROPERTIES><?x?>a</PROPERTIES>",
    "<PARAMETERS><?x?>a</PARAMETERS>",
};

// Deep enough that the recursive parser would overflow any thread's stack.
constexpr int hostileDepth = 300000;

// Largest number of "&lt;" one attribute may hold (see maximumAttributeCopyWork): each costs one
// copy of a value of up to 4 bytes per reference, plus 10 bytes per reference once written.
constexpr int mostReferencesInOneAttribute = 4378;
} // namespace

TEST(UntrustedXml, AcceptsTheDocumentsWeWriteAndOrdinaryHandEdits)
{
    const std::string written = asString(readBytes(testDataFile("factory-presets.expected.xml")));
    const std::string cases[] = {
        written,
        "\xEF\xBB\xBF" + written,
        "<SinewhorlPresets/>",
        "<!-- a note --><?pi data?>\n<SinewhorlPresets a='1' b = \"2\"><!-- <a> --><![CDATA[<b>]]>text &amp; "
        "&#38; &#x26; &#x0041; &#000000000065;</SinewhorlPresets><?after the root?>",
        "<SinewhorlPresets d=\"&lt;a&gt; &#233; \xC3\xA9\"/>",
        "<SinewhorlPresets/> anything after the root is never read <",
        "<\xC3\x9C"
        "ber \xC3\xBC"
        "ber=\"x\"/>",
        nested(maximumXmlNesting),
        "\r\n  <?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SinewhorlPresets/>",
        "\xEF\xBB\xBF\n<?xml version=\"1.0\"?><SinewhorlPresets/>",
        "<SinewhorlPresets>notes<Algorithm id=\"1\">more<Preset/></Algorithm></SinewhorlPresets>",
        "<PROPERTIES><VALUE name=\"x\"><a><b>t</b> <c/>text<![CDATA[]]></a></VALUE></PROPERTIES>",
    };

    for (const auto& text : cases)
        EXPECT_NE(parseBytes(text), nullptr) << text.substr(0, 200);
}

TEST(UntrustedXml, ReadsTheTreeWithNamesInAnyScript)
{
    const auto root = parseBytes("\xEF\xBB\xBF<SinewhorlPresets version=\"1.0\"><\xC3\x9C"
                                 "ber \xC3\xBC"
                                 "ber=\"&lt;x&gt;\"/>text<Preset id=\"+7\"/></SinewhorlPresets>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "SinewhorlPresets");
    EXPECT_EQ(root->getStringAttribute("version"), "1.0");
    ASSERT_EQ(root->getNumChildElements(), 3);
    EXPECT_EQ(root->getChildElement(0)->getTagName(), juce::String::fromUTF8("\xC3\x9C"
                                                                             "ber"));
    EXPECT_EQ(root->getChildElement(0)->getStringAttribute(juce::String::fromUTF8("\xC3\xBC"
                                                                                  "ber")),
              "<x>");
    EXPECT_EQ(root->getChildElement(1)->getText(), "text");
    EXPECT_EQ(root->getChildElement(2)->getStringAttribute("id"), "+7");
}

TEST(UntrustedXml, RefusesTextThatIsNotPlainWellFormedXml)
{
    const std::string cases[] = {
        "",
        "   ",
        "\xEF\xBB\xBF",
        "not xml",
        "<SinewhorlPresets",
        "<SinewhorlPresets><Algorithm>",
        "<PARAMETERS><",
        "<SinewhorlPresets a=\"unterminated/>",
        "<SinewhorlPresets a=unquoted/>",
        "<SinewhorlPresets a=\"1\" a=\"2\"/>",
        "<SinewhorlPresets><!-- unterminated </SinewhorlPresets>",
        "<SinewhorlPresets><![CDATA[ unterminated </SinewhorlPresets>",
        "<SinewhorlPresets>&amp</SinewhorlPresets>",
        "<SinewhorlPresets>&unknown;</SinewhorlPresets>",
        "<SinewhorlPresets>&#;</SinewhorlPresets>",
        "<SinewhorlPresets>&#0;</SinewhorlPresets>",
        "<SinewhorlPresets>&#xD800;</SinewhorlPresets>",
        "<SinewhorlPresets>&#x110000;</SinewhorlPresets>",
        "<SinewhorlPresets>&#9999999999999;</SinewhorlPresets>",
        "<SinewhorlPresets a=\"&bad\"/>",
        "<SinewhorlPresets><!ELEMENT x ANY></SinewhorlPresets>",
        "<SinewhorlPresets></Other>",
        "<SinewhorlPresets a=\"\xC3\"/>",        // cut multi-byte sequence
        "<SinewhorlPresets a=\"\xFF\xFE\"/>",    // no UTF-8 at all
        std::string("\xFF\xFE<\0a\0/\0>\0", 10), // UTF-16 is not a format we write
        std::string("<SinewhorlPresets>\0</SinewhorlPresets>", 38),
        nested(maximumXmlNesting + 1),
    };

    for (const auto& text : cases)
        EXPECT_EQ(parseBytes(text), nullptr) << text.substr(0, 200);
}

// What the framework would loop on forever, misread, read slowly or crash on when writing it again
// is refused, though well-formed.
TEST(UntrustedXml, RefusesWellFormedTextTheFrameworkMishandles)
{
    std::vector<std::pair<std::string, std::string>> cases;

    for (const auto* hang : processingInstructionHangs)
        cases.emplace_back("processing instruction followed by text", hang);

    cases.emplace_back("processing instruction deep inside", "<r><a><?x y?></a></r>");
    cases.emplace_back("decimal reference of 13 digits", "<r>&#0000000000065;</r>");
    cases.emplace_back("hexadecimal reference of 9 digits", "<r a=\"&#x000000041;\"/>");
    cases.emplace_back("a million references in one attribute", "<SinewhorlPresets><Algorithm><Preset description=\"" +
                                                                    repeat("&lt;", 250000) +
                                                                    "\"/></Algorithm></SinewhorlPresets>");
    cases.emplace_back("too many distinct names", withNames(maximumXmlNames));
    cases.emplace_back("element after text inside a stored value",
                       "<PROPERTIES><VALUE name=\"x\"><a>t<b><c/></b></a></VALUE></PROPERTIES>");
    cases.emplace_back("element after CDATA inside a stored value",
                       "<PROPERTIES><VALUE name=\"x\"><a><![CDATA[]]><b/></a></VALUE></PROPERTIES>");
    cases.emplace_back("root start tag beyond the framework's first read",
                       withRootStartTagEndingAt(frameworkFirstReadSize + 1));

    for (const auto& [name, text] : cases)
        EXPECT_EQ(parseBytes(text), nullptr) << name;
}

TEST(UntrustedXml, RefusesEveryDoctypeSoNoEntityIsEverExpanded)
{
    const auto secret = juce::File::createTempFile(".secret");
    ASSERT_TRUE(secret.replaceWithText("SECRET-CONTENT"));
    const auto path = secret.getFullPathName().toStdString();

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

// Each limit admits a document right at it and refuses one a step beyond.
TEST(UntrustedXml, EachLimitAdmitsItsEdgeAndRefusesOneStepBeyond)
{
    struct Case
    {
        const char* limit;
        std::string atLimit;
        std::string beyond;
    };
    const Case cases[] = {
        { "nesting", nested(maximumXmlNesting), nested(maximumXmlNesting + 1) },
        { "distinct names", withNames(maximumXmlNames - 1), withNames(maximumXmlNames) },
        { "references in attributes", withReferencesInOneAttribute(mostReferencesInOneAttribute),
          withReferencesInOneAttribute(mostReferencesInOneAttribute + 1) },
        { "first read", withRootStartTagEndingAt(frameworkFirstReadSize),
          withRootStartTagEndingAt(frameworkFirstReadSize + 1) },
        { "hexadecimal reference", "<r>&#x00000041;</r>", "<r>&#x000000041;</r>" },
        { "decimal reference", "<r>&#000000000065;</r>", "<r>&#0000000000065;</r>" },
        { "size", "<r/>" + std::string(static_cast<size_t>(maximumConfigurationFileSize) - 4, ' '),
          "<r/>" + std::string(static_cast<size_t>(maximumConfigurationFileSize) - 3, ' ') },
    };

    for (const auto& c : cases)
    {
        EXPECT_NE(parseBytes(c.atLimit), nullptr) << c.limit;
        EXPECT_EQ(parseBytes(c.beyond), nullptr) << c.limit;
    }
}

// The settings file is read again by the framework's own parser, and so is every stored value that
// looks like markup: whatever is admitted, the framework must read too, quickly and to the same
// root. The cases are the largest documents each limit lets through.
TEST(UntrustedXml, TheFrameworkReadsEveryAdmittedWorstCaseQuickly)
{
    const auto size = static_cast<int>(maximumConfigurationFileSize);
    std::string elementsText = "<r>" + repeat("<a/>", (size - 8) / 4) + "</r>";
    std::string referencesText = "<r>" + repeat("&lt;", (size - 8) / 4) + "</r>";
    std::string spreadReferences = "<r>" + repeat("<a b=\"" + repeat("&lt;", 64) + "\"/>", size / 270) + "</r>";
    const std::pair<const char*, std::string> cases[] = {
        { "most elements", elementsText },
        { "most references in text", referencesText },
        { "references spread over many attributes", spreadReferences },
        { "most references in one attribute", withReferencesInOneAttribute(mostReferencesInOneAttribute) },
        { "deepest nesting, repeated", "<r>" + repeat(nested(maximumXmlNesting - 1), size / 520) + "</r>" },
        { "most names", withNames(maximumXmlNames - 1) },
    };

    const auto file = juce::File::createTempFile(".xml");

    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        ASSERT_LE(text.size(), static_cast<size_t>(maximumConfigurationFileSize));
        ASSERT_TRUE(isSafeToParseAsXml(juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))));
        ASSERT_TRUE(writeText(file, text));

        const auto start = std::chrono::steady_clock::now();
        const auto ours = parseBytes(text);
        const auto frameworksFromText =
            juce::parseXML(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
        const auto frameworksFromFile = juce::parseXML(file);
        const auto elapsed = std::chrono::steady_clock::now() - start;

        ASSERT_NE(ours, nullptr);
        ASSERT_NE(frameworksFromText, nullptr);
        ASSERT_NE(frameworksFromFile, nullptr);
        EXPECT_EQ(frameworksFromText->getTagName(), ours->getTagName());
        EXPECT_EQ(frameworksFromFile->getNumChildElements(), ours->getNumChildElements());

        // Tens of milliseconds in a release build, a second or two under the sanitizers; the
        // framework's quadratic cases take minutes.
        EXPECT_LT(std::chrono::duration<double>(elapsed).count(), 10.0);
    }

    file.deleteFile();
}
