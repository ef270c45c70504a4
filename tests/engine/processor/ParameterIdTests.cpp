// Hosts keep automation lanes and saved states under each parameter's host ID. The IDs, in host
// order, are pinned here against the list every host-level test shares: a project saved by any
// earlier build must find its values under the same IDs.

#include "ProcessorFixture.h"

#include "engine/ParameterTable.h"
#include "tests/host/ExpectedParameters.h"

TEST_F(ProcessorTest, HostIdsAreTheOnesHostsHaveStored)
{
    const auto& table = getParameterTable();
    const auto& hosted = processor->getParameters();
    ASSERT_EQ((size_t) hosted.size(), expectedParameters.size());

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE(expected.displayName);
        EXPECT_EQ(table[i].name, expected.displayName);
        EXPECT_EQ(table[i].hostId, expected.hostId);

        auto* parameter = dynamic_cast<juce::RangedAudioParameter*>(hosted[(int) i]);
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->getName(100), expected.displayName);
        EXPECT_EQ(parameter->getParameterID(), expected.hostId);
    }
}

// A saved state stores each value under its parameter's host ID, not its display name.
TEST_F(ProcessorTest, SavedStatesKeepEachValueUnderItsHostId)
{
    for (const auto& expected : expectedParameters)
        setParameterNamed(expected.displayName, (float) nonDefaultValue(expected));

    juce::MemoryBlock state;
    processor->getStateInformation(state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int) state.getSize());
    ASSERT_NE(xml, nullptr);

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.displayName);
        const auto* stored = xml->getChildByAttribute("id", expected.hostId);
        ASSERT_NE(stored, nullptr);
        EXPECT_NEAR(stored->getDoubleAttribute("value"), nonDefaultValue(expected), 1e-4);
    }
}

// The lookup by logical number lands on the row that carries the number, wherever it stands.
TEST(ParameterTable, HostIdsByLogicalNumber)
{
    namespace P = ParameterNumber;
    const struct
    {
        int number;
        const char* hostId;
    } cases[] = {
        { P::inputGain, "Input Gain" },
        { P::theme, "Stereo Link" },
        { P::stereoLink, "Preset" },
        { P::sideChainGain, "Ext Side Chain" },
        { P::extSideChain, "SC EQ to Main" },
        { P::oversampling, "Theme" },
        { P::internalTrim, "Internal Trim" },
        { -1, "" },
        { P::count, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameterHostId(c.number), juce::String(c.hostId)) << c.number;
}
