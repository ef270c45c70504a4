// Saving and restoring as a DAW does with a project. Lost values lose the user's work; a
// malformed block must never change or poison the parameters.

#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "StoredState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
// The plug-in's text shows two decimals, so a read-back value can be off by up to half a
// hundredth.
constexpr double textTolerance = 0.005;

// A document that changes one recognisable value if the plug-in accepts it.
const juce::String markerParam = "<PARAM id=\"Attack Time\" value=\"200.0\"/>";
// Must equal the value in markerParam, so that markerStateValues can predict what an accepted
// block leaves.
constexpr double markerValue = 200.0;

// The payload keeps its terminating zero byte, so a 10-byte document gives an 11-byte block.
juce::MemoryBlock withNul(const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() + 1 };
}

struct StateBlockCase
{
    const char* description;
    juce::MemoryBlock block;
    bool accepted;
};

// Each case pairs a block with whether the plug-in should take it. An accepted block must leave
// markerStateValues; a rejected one must leave the values set before it.
std::vector<StateBlockCase> stateBlockCases()
{
    const auto document = stateDocument("PARAMETERS", markerParam);
    const auto length = static_cast<juce::uint32>(document.getNumBytesAsUTF8());
    const auto otherMagic = 0x21334356u; // "VC3!"

    // The expectations say a length beyond the data is still taken when the whole document
    // follows, while one 20 bytes short, cutting into the document's end, is refused. 0x80000000
    // and 0xFFFFFFFF are negative when read as signed four-byte ints.
    return {
        { "a well-formed block", makeStateBlock(document), true },
        { "only the eight header bytes", makeStateBlock(stateMagic, length, {}), false },
        { "a header cut short", juce::MemoryBlock("VC2!", 4), false },
        { "another magic number", makeStateBlock(otherMagic, length, withNul(document)), false },
        { "a length of zero", makeStateBlock(stateMagic, 0, withNul(document)), false },
        { "a negative length", makeStateBlock(stateMagic, 0x80000000u, withNul(document)), false },
        { "a length of -1", makeStateBlock(stateMagic, 0xFFFFFFFFu, withNul(document)), false },
        { "a length beyond the data, whole document", makeStateBlock(stateMagic, length + 1000, withNul(document)),
          true },
        { "a length that cuts the document", makeStateBlock(stateMagic, length - 20, withNul(document)), false },
        { "text that is not XML", makeStateBlock("this is not a state"), false },
        { "another root tag", makeStateBlock(stateDocument("SETTINGS", markerParam)), false },
        { "the root tag in lower case", makeStateBlock(stateDocument("parameters", markerParam)), true },
    };
}

// Every parameter, by display name, in its own units.
std::vector<double> readAll(HostedPlugin& plugin)
{
    std::vector<double> values;
    for (const auto& expected : expectedParameters)
        values.push_back(plugin.getParameter(expected.displayName).value_or(std::nan("")));
    return values;
}

// What an accepted marker block leaves: a restored state names every parameter it sets, and
// those it leaves out return to their defaults.
std::vector<double> markerStateValues()
{
    std::vector<double> values;
    for (const auto& expected : expectedParameters)
        values.push_back(juce::String(expected.displayName) == "Attack Time" ? markerValue : expected.defaultValue);
    return values;
}

void setAllToNonDefaults(HostedPlugin& plugin)
{
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test keeps running
    // after a failure.
    for (const auto& expected : expectedParameters)
        ASSERT_TRUE(plugin.setParameter(expected.displayName, nonDefaultValue(expected))) << expected.displayName;
}
} // namespace

using HostedState = HostFixture;

TEST_F(HostedState, SavedBlockIsMagicLengthOneLineXmlAndNul)
{
    const auto block = plugin->getPluginState();
    // More than nine bytes leaves room for the eight-byte header, at least one byte of text and
    // the zero terminator.
    ASSERT_GT(block.getSize(), 9u);

    juce::MemoryInputStream in(block, false);
    EXPECT_EQ(static_cast<juce::uint32>(in.readInt()), stateMagic);
    // readInt takes four little-endian bytes, the same layout makeStateBlock writes with writeInt.
    const auto length = static_cast<size_t>(in.readInt());
    // The terminator must sit right after the text, at offset 8 plus the stated length.
    ASSERT_LE(8 + length + 1, block.getSize());
    EXPECT_EQ(block[8 + length], 0);

    const auto text = juce::String::fromUTF8(static_cast<const char*>(block.getData()) + 8, static_cast<int>(length));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>")) << text;
    EXPECT_FALSE(text.containsAnyOf("\r\n"));

    const auto root = juce::parseXML(text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getNumAttributes(), 0);
    EXPECT_EQ(storedValues(*root).size(), expectedParameters.size());
}

TEST_F(HostedState, RestoringIntoAFreshInstanceGivesBackEveryValue)
{
    setAllToNonDefaults(*plugin);
    const auto saved = plugin->getPluginState();

    auto restored = loadSinewhorl();
    ASSERT_NE(restored, nullptr);
    // A second instance shows the values travel in the block itself, not in anything the first
    // instance keeps.
    restored->setPluginState(saved.getData(), saved.getSize());

    const auto values = readAll(*restored);
    for (size_t row = 0; row < expectedParameters.size(); ++row)
        EXPECT_NEAR(values[row], nonDefaultValue(expectedParameters[row]), textTolerance)
            << expectedParameters[row].displayName;
}

TEST_F(HostedState, ValueSetJustBeforeSavingIsInTheBlock)
{
    // No message loop runs between setting and saving, as when a host saves right after an
    // automation write.
    setParameter("Attack Time", 123.45);
    // Stereo Link is stored under the host ID Preset, hence the lookup by that key below.
    setParameter("Stereo Link", 0.3);

    const auto root = parseStoredState(plugin->getPluginState());
    ASSERT_NE(root, nullptr);
    const auto values = storedValues(*root);
    EXPECT_NEAR(values.at("Attack Time").getDoubleValue(), 123.45, 1.0e-4);
    EXPECT_NEAR(values.at("Preset").getDoubleValue(), 0.3, 1.0e-4);
}

TEST_F(HostedState, ValuesAreRestoredByHostIdNotByDisplayName)
{
    // IDs and display names are crossed here. The ID Oversampling belongs to Feedback Tilt, and
    // the ID Theme belongs to Oversampling, so the checks show which mapping the restore used. The
    // parameter shown as Theme, whose ID is absent from the block, is expected at 1.0.
    const auto document = stateDocument("PARAMETERS", "<PARAM id=\"Oversampling\" value=\"-6.0\"/>"
                                                      "<PARAM id=\"Theme\" value=\"0.0\"/>");
    const auto block = makeStateBlock(document);
    plugin->setPluginState(block.getData(), block.getSize());

    EXPECT_NEAR(parameter("Feedback Tilt"), -6.0, textTolerance);
    EXPECT_NEAR(parameter("Oversampling"), 0.0, textTolerance);
    EXPECT_NEAR(parameter("Theme"), 1.0, textTolerance);
}

TEST_F(HostedState, MalformedBlocksLeaveEveryParameterAsItWas)
{
    for (const auto& stateCase : stateBlockCases())
    {
        SCOPED_TRACE(stateCase.description);
        // A fresh instance per case keeps one accepted block from changing the starting values of
        // the next case.
        auto fresh = loadSinewhorl();
        ASSERT_NE(fresh, nullptr);
        setAllToNonDefaults(*fresh);
        // Taken before the block is applied, so a rejected block must leave exactly these values.
        const auto expected = stateCase.accepted ? markerStateValues() : readAll(*fresh);

        fresh->setPluginState(stateCase.block.getData(), stateCase.block.getSize());

        const auto values = readAll(*fresh);
        for (size_t row = 0; row < expectedParameters.size(); ++row)
            EXPECT_NEAR(values[row], expected[row], textTolerance) << expectedParameters[row].displayName;
    }
}

TEST_F(HostedState, LowerCaseRootTagIsKeptByTheNextSave)
{
    const auto block = makeStateBlock(stateDocument("parameters", markerParam));
    plugin->setPluginState(block.getData(), block.getSize());

    const auto root = parseStoredState(plugin->getPluginState());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "parameters");
    EXPECT_EQ(storedValues(*root).size(), expectedParameters.size());
}

TEST_F(HostedState, NonFiniteStoredValuesFallBackToTheDefault)
{
    for (const char* text : { "nan", "inf", "-inf", "1e999" })
    {
        SCOPED_TRACE(text);
        auto fresh = loadSinewhorl();
        ASSERT_NE(fresh, nullptr);
        setAllToNonDefaults(*fresh);

        const juce::String value(text);
        const auto block = makeStateBlock(stateDocument(
            "PARAMETERS", "<PARAM id=\"Attack Time\" value=\"" + value + "\"/><PARAM id=\"Algorithm\" value=\"" +
                              value + "\"/><PARAM id=\"Preset\" value=\"" + value + "\"/>"));
        fresh->setPluginState(block.getData(), block.getSize());

        EXPECT_NEAR(fresh->getParameter("Attack Time").value_or(-1.0), 48.0, textTolerance);
        EXPECT_NEAR(fresh->getParameter("Algorithm").value_or(-1.0), 1.0, textTolerance);
        EXPECT_NEAR(fresh->getParameter("Stereo Link").value_or(-1.0), 1.0, textTolerance);

        // Normalised values must stay finite and within 0 to 1, the range JUCE parameters use.
        for (const auto* parameter : fresh->instance().getParameters())
        {
            EXPECT_TRUE(std::isfinite(parameter->getValue())) << parameter->getName(64);
            EXPECT_GE(parameter->getValue(), 0.0f) << parameter->getName(64);
            EXPECT_LE(parameter->getValue(), 1.0f) << parameter->getName(64);
        }

        const auto root = parseStoredState(fresh->getPluginState());
        ASSERT_NE(root, nullptr);
        // strtod also reads the nan and inf spellings, so a non-finite value saved as text fails
        // here.
        for (const auto& [id, stored] : storedValues(*root))
            EXPECT_TRUE(std::isfinite(std::strtod(stored.toRawUTF8(), nullptr))) << id << " stored as " << stored;
    }
}
