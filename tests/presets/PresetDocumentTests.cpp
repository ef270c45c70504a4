/*
 * Tests how preset documents are built and read in memory. It covers safeClamp's rule for values
 * out of range and for non-finite values, how makePresetDocument groups presets and orders
 * attributes, and how readPresetDocument turns attribute text into clamped numbers, saturated ids
 * and descriptions of at most thirty characters. The helpers build a document from XML text, pass
 * its root to readPresetDocument and check one field at a time, so each table row tests one rule
 * of the reader. A round trip of the factory set ties the writer and the reader together.
 */
#include "ConfigFolderFixture.h"

#include "presets/PresetDocument.h"
#include "presets/SafeClamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Non-finite inputs, which safeClamp sends to the middle of the range rather than to either end.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A parse failure is reported together with the text that failed, but null is still returned, so
// callers must check before dereferencing.
std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    auto root = juce::parseXML(text);
    EXPECT_NE(root, nullptr) << text;
    return root;
}

// A document with a single preset under algorithm 3, built from the given attribute text.
std::vector<FactoryPreset> readSinglePreset(const juce::String& attributes)
{
    auto root =
        parse("<SinewhorlPresets><Algorithm id=\"3\"><Preset " + attributes + "/></Algorithm></SinewhorlPresets>");
    // An empty result on a parse failure makes the caller's size assertion fail instead of
    // dereferencing a null root.
    return root == nullptr ? std::vector<FactoryPreset> {} : readPresetDocument(*root);
}

FactoryPreset makePreset(int algorithm, int number, const juce::String& description)
{
    // Only the algorithm, the number and the description vary between calls, so tests can follow
    // each preset by its description.
    return { number, algorithm, 0.5, 0.5, 0.5, 5.0, 0.25, 1.5, 2.0, 30.0, 60.0, 1.0, description };
}

std::vector<int> algorithmIdsOf(const juce::XmlElement& root)
{
    std::vector<int> ids;
    // Each group's "id" in document order; a group without one contributes 0.
    for (auto* group : root.getChildIterator())
        ids.push_back(group->getIntAttribute("id"));
    return ids;
}
} // namespace

TEST(SafeClamp, ValuesInRangeStayAndOthersMoveToTheNearestEndOrTheMiddle)
{
    struct Case
    {
        double value, lower, upper, expected;
    };
    // Results are compared exactly. The non-finite rows land on the midpoint: NaN in [1, 20] gives
    // (1 + 20) / 2 = 10.5, and ±infinity in [0, 400] gives 200. The last row uses the float 0.1
    // widened to double, so the midpoint is (0.10000000149011612 + 3) / 2 = 1.550000000745058.
    const Case cases[] = {
        { 0.5, 0.0, 1.0, 0.5 },
        { 0.0, 0.0, 1.0, 0.0 },
        { 1.0, 0.0, 1.0, 1.0 },
        { -3.0, 0.0, 1.0, 0.0 },
        { 1.6, 0.0, 1.0, 1.0 },
        { 1000.0, 0.0, 240.0, 240.0 },
        { notANumber, 1.0, 20.0, 10.5 },
        { infinity, 0.0, 400.0, 200.0 },
        { -infinity, 0.0, 400.0, 200.0 },
        { notANumber, -12.0, 12.0, 0.0 },
        { notANumber, static_cast<double>(0.1f), 3.0, 1.550000000745058 },
    };

    for (const auto& c : cases)
        EXPECT_EQ(safeClamp(c.value, c.lower, c.upper), c.expected)
            << c.value << " in [" << c.lower << ", " << c.upper << "]";
}

TEST(PresetDocument, GroupsByAscendingAlgorithmKeepingTheGivenOrderWithinEachGroup)
{
    // Algorithms arrive as 15, 1, 15, 1, 9, and within algorithm 1 number 8 comes before 7. The
    // writer must sort the groups but keep the given order inside each one (b before d, not sorted
    // by preset number).
    const std::vector<FactoryPreset> presets { makePreset(15, 2, "a"), makePreset(1, 8, "b"), makePreset(15, 1, "c"),
                                               makePreset(1, 7, "d"), makePreset(9, 1, "e") };
    const auto root = makePresetDocument(presets);

    EXPECT_EQ(root->getTagName(), "SinewhorlPresets");
    EXPECT_EQ(root->getStringAttribute("version"), "1.0");
    // One Algorithm element per distinct algorithm, in ascending order.
    EXPECT_EQ(algorithmIdsOf(*root), (std::vector<int> { 1, 9, 15 }));

    const auto* classic = root->getChildElement(0);
    EXPECT_EQ(classic->getStringAttribute("type"), "Classic");
    EXPECT_EQ(classic->getChildElement(0)->getStringAttribute("description"), "b");
    EXPECT_EQ(classic->getChildElement(1)->getStringAttribute("description"), "d");

    // Algorithm numbers without a name get an empty "type", not a missing one.
    const auto* unnamed = root->getChildElement(1);
    EXPECT_TRUE(unnamed->hasAttribute("type"));
    EXPECT_EQ(unnamed->getStringAttribute("type"), "");

    const auto* blackScholes = root->getChildElement(2);
    EXPECT_EQ(blackScholes->getStringAttribute("type"), "Black-Scholes");
    EXPECT_EQ(blackScholes->getChildElement(0)->getStringAttribute("description"), "a");
    EXPECT_EQ(blackScholes->getChildElement(1)->getStringAttribute("description"), "c");
}

TEST(PresetDocument, WritesThePresetAttributesInFileOrder)
{
    // With a single preset, the first group's first child is the only preset element.
    const auto root = makePresetDocument({ makePreset(2, 4, "x") });
    const auto* preset = root->getChildElement(0)->getChildElement(0);
    const juce::StringArray expected { "id",       "description", "kappa",   "gamma",  "lambda",  "theta",
                                       "feedback", "tilt",        "ceiling", "attack", "release", "trim" };

    // The count is asserted first, so the index loop never reads past the attributes that exist.
    ASSERT_EQ(preset->getNumAttributes(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(preset->getAttributeName(i), expected[i]);
}

TEST(PresetDocument, FactorySetReadsBackGroupedWithLambdaBroughtIntoRange)
{
    const auto factory = makeFactoryPresets();
    const auto read = readPresetDocument(*makePresetDocument(factory));

    std::vector<FactoryPreset> expected;
    // The expected result is built the way the reader returns it: grouped by ascending algorithm,
    // the factory order kept within each group, and lambda cut to its upper end of 1.
    for (int algorithm : { 1, 2, 3, 4, 5, 6, 7, 15 })
        for (auto preset : factory)
            if (preset.algorithm == algorithm)
            {
                preset.lambda = std::min(preset.lambda, 1.0);
                expected.push_back(preset);
            }

    expectSamePresets(expected, read);

    // Twelve factory presets have lambda above 1, so the comparison above really exercises the
    // clamp.
    int clampedLambdas = 0;
    for (const auto& preset : factory)
        clampedLambdas += preset.lambda > 1.0 ? 1 : 0;
    EXPECT_EQ(clampedLambdas, 12);
}

TEST(PresetDocument, ReadsEachValueWithItsDefaultClampAndMidpoint)
{
    struct Case
    {
        const char* attributes;
        // A pointer to member, so one table row can name whichever field it checks; the loop reads
        // it with .*.
        double FactoryPreset::*field;
        double expected;
    };
    // Rows with empty attributes give each field's default. The other rows show clamping: theta
    // 0.5 rises to its lower end 1.0, attack 1000 falls to 240, and text such as "nan", "inf" or
    // "1e999" goes to the midpoint, e.g. release in [0, 400] to 200. "5e-3098888888888" ends at
    // theta's lower end, 1.0, like a zero. The last row is 1e-38 times 1e40, i.e. 100, which is
    // inside the range.
    const Case cases[] = {
        { "", &FactoryPreset::kappa, 0.4 },
        { "", &FactoryPreset::gamma, 0.4 },
        { "", &FactoryPreset::lambda, 0.4 },
        { "", &FactoryPreset::theta, 2.0 },
        { "", &FactoryPreset::feedback, 0.0 },
        { "", &FactoryPreset::tilt, 0.0 },
        { "", &FactoryPreset::ceiling, 3.0 },
        { "", &FactoryPreset::attack, 40.0 },
        { "", &FactoryPreset::release, 40.0 },
        { "", &FactoryPreset::trim, 1.0 },
        { "kappa=\"-3\"", &FactoryPreset::kappa, 0.0 },
        { "theta=\"0.5\"", &FactoryPreset::theta, 1.0 },
        { "attack=\"1000\"", &FactoryPreset::attack, 240.0 },
        { "ceiling=\"0.1\"", &FactoryPreset::ceiling, 0.10000000149011612 },
        { "ceiling=\"nan\"", &FactoryPreset::ceiling, 1.550000000745058 },
        { "release=\"inf\"", &FactoryPreset::release, 200.0 },
        { "release=\"-inf\"", &FactoryPreset::release, 200.0 },
        { "release=\"-INF\"", &FactoryPreset::release, 200.0 },
        { "release=\"1e999\"", &FactoryPreset::release, 200.0 },
        { "tilt=\"NaN\"", &FactoryPreset::tilt, 0.0 },
        { "tilt=\"-12.5\"", &FactoryPreset::tilt, -12.0 },
        { "trim=\"3.5\"", &FactoryPreset::trim, 3.5 },
        { "trim=\"0\"", &FactoryPreset::trim, 0.1 },
        { "feedback=\"nan\"", &FactoryPreset::feedback, 0.5 },
        { "gamma=\"inf\"", &FactoryPreset::gamma, 0.5 },
        { "lambda=\"1.6\"", &FactoryPreset::lambda, 1.0 },
        // Present but no number reads as 0 (then clamped); a differently cased name is absent.
        { "kappa=\"abc\"", &FactoryPreset::kappa, 0.0 },
        { "theta=\"abc\"", &FactoryPreset::theta, 1.0 },
        { "kappa=\"\"", &FactoryPreset::kappa, 0.0 },
        { "Kappa=\"0.9\"", &FactoryPreset::kappa, 0.4 },
        { "attack=\" 12.5\"", &FactoryPreset::attack, 12.5 },
        // Exponents that overflow the framework's reader: beyond the double range, as "1e999" is.
        { "kappa=\"1e3098888888888\"", &FactoryPreset::kappa, 0.5 },
        { "kappa=\"-1e3098888888888\"", &FactoryPreset::kappa, 0.5 },
        { "theta=\"5e-3098888888888\"", &FactoryPreset::theta, 1.0 },
        { "release=\"0.00000000000000000000000000000000000001e40\"", &FactoryPreset::release, 100.0 },
    };

    for (const auto& c : cases)
    {
        // Each row gets its own document, so rows cannot affect one another.
        const auto presets = readSinglePreset(c.attributes);
        ASSERT_EQ(presets.size(), 1u) << c.attributes;
        EXPECT_EQ(presets[0].*c.field, c.expected) << c.attributes;
    }
}

TEST(PresetDocument, ReadsNumbersOfPresetsAndAlgorithmsWithoutWrappingRound)
{
    struct Case
    {
        const char* idText;
        int expected;
    };
    // Each text is used as both the algorithm id and the preset id. Leading digits count even when
    // other text follows, text without digits reads as 0, and numbers outside the int range
    // saturate at the nearest limit instead of wrapping (2^32 + 1 would wrap to 1).
    const Case cases[] = {
        { "5", 5 },
        { "-5", -5 },
        { "12abc", 12 },
        { "abc", 0 },
        { "", 0 },
        { " 7", 7 },
        { "+7", 7 },
        { "4294967297", std::numeric_limits<int>::max() }, // would wrap to 1
        { "9999999999999999999999999", std::numeric_limits<int>::max() },
        { "-9999999999999999999999999", std::numeric_limits<int>::min() },
        { "-2147483648", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        const auto root = parse(juce::String("<SinewhorlPresets><Algorithm id=\"") + c.idText + "\"><Preset id=\"" +
                                c.idText + "\"/></Algorithm></SinewhorlPresets>");
        const auto presets = readPresetDocument(*root);
        ASSERT_EQ(presets.size(), 1u) << c.idText;
        EXPECT_EQ(presets[0].presetNumber, c.expected) << c.idText;
        EXPECT_EQ(presets[0].algorithm, c.expected) << c.idText;
    }

    // Neither element has an id and the preset has no description, so both numbers default to 0
    // and the description to empty.
    const auto presets =
        readPresetDocument(*parse("<SinewhorlPresets><Algorithm><Preset/></Algorithm></SinewhorlPresets>"));
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].presetNumber, 0);
    EXPECT_EQ(presets[0].algorithm, 0);
    EXPECT_EQ(presets[0].description, "");
}

TEST(PresetDocument, ReadsOnlyPresetsDirectlyInsideAlgorithmsInDocumentOrder)
{
    // Only Preset elements, in any letter case, that sit directly inside an Algorithm element,
    // also in any case, directly under the root are read. Presets under the root, under another
    // element or one level too deep are skipped, and other children and text are ignored.
    // Duplicates and unknown or negative algorithm ids are kept.
    const auto root = parse(R"(<SinewhorlPresets>
        <Preset id="1" description="under the root"/>
        <algorithm id="2"><PRESET id="1" description="first"/><Other/><Preset id="1" description="duplicate"/>
          <Group><Preset id="3" description="too deep"/></Group>text</algorithm>
        <Other id="3"><Preset id="1" description="under another element"/></Other>
        <Algorithm id="9" type="Log2"><Preset id="2" description="unknown algorithm"/></Algorithm>
        <Algorithm id="-4"><Preset id="2" description="negative algorithm"/></Algorithm>
      </SinewhorlPresets>)");

    const auto presets = readPresetDocument(*root);
    // Of the seven preset elements, four qualify, in document order: first, duplicate, unknown
    // algorithm, negative algorithm.
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets[0].description, "first");
    EXPECT_EQ(presets[1].description, "duplicate");
    EXPECT_EQ(presets[1].algorithm, 2);
    EXPECT_EQ(presets[2].description, "unknown algorithm");
    EXPECT_EQ(presets[2].algorithm, 9);
    EXPECT_EQ(presets[3].algorithm, -4);
}

TEST(PresetDocument, KeepsTheFirstThirtyCharactersOfADescription)
{
    const juce::String thirty = "abcdefghijklmnopqrstuvwxyz0123";
    // 31 characters of two to four bytes each: the cut must fall between characters.
    const auto wide = juce::String::fromUTF8(u8"\u00e9\u00e9\u00e9\u00e9\u00e9\u20ac\u20ac\u20ac\u20ac\u20ac"
                                             u8"\u00fc\u00fc\u00fc\u00fc\u00fc\U0001F3B5\U0001F3B5\U0001F3B5"
                                             u8"\U0001F3B5\U0001F3B5abcdefghijk");
    // The length is counted in characters, not bytes: 31 code points of one to four bytes each.
    // Cutting at 30 drops only the final "k".
    ASSERT_EQ(wide.length(), 31);

    struct Case
    {
        juce::String description;
        juce::String expected;
    };
    // Cases around the limit: exactly 30 is kept, 31 and 36 are cut to 30, the multi-byte string
    // is cut after its 30th character, text with "&" survives escaping, and empty stays empty.
    const Case cases[] = {
        { thirty, thirty },
        { thirty + "4", thirty },
        { thirty + "456789", thirty },
        { wide, wide.substring(0, 30) },
        { "Clean & Balanced", "Clean & Balanced" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        juce::XmlElement root("SinewhorlPresets");
        auto* preset = root.createNewChildElement("Algorithm")->createNewChildElement("Preset");
        preset->setAttribute("description", c.description);

        // Through text, as it comes from a file.
        const auto reparsed = parse(root.toString());
        const auto presets = readPresetDocument(*reparsed);
        ASSERT_EQ(presets.size(), 1u);
        EXPECT_EQ(presets[0].description, c.expected);
        // The cut must leave well-formed UTF-8; cutting by bytes inside a multi-byte character
        // would not.
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(presets[0].description.toRawUTF8(),
                                                          (int) presets[0].description.getNumBytesAsUTF8()));
    }
}

TEST(PresetDocument, RootIsRecognisedInAnyLetterCaseOnly)
{
    // The tag is compared ignoring case but must otherwise match exactly, so a tag missing its
    // final "s", or a different root, is rejected.
    EXPECT_TRUE(isPresetDocument(juce::XmlElement("SinewhorlPresets")));
    EXPECT_TRUE(isPresetDocument(juce::XmlElement("sinewhorlpresets")));
    EXPECT_TRUE(isPresetDocument(juce::XmlElement("SINEWHORLPRESETS")));
    EXPECT_FALSE(isPresetDocument(juce::XmlElement("SinewhorlPreset")));
    EXPECT_FALSE(isPresetDocument(juce::XmlElement("PROPERTIES")));
}
