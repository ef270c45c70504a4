// The parameters as a host lists, automates and stores them. Host IDs are what projects and
// automation lanes refer to, so each must stay bound to the same parameter.

#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "StoredState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr size_t bypassIndex = expectedParameters.size();

// JUCE's VST3 client turns each host ID string into the VST3 parameter ID by its string hash,
// with the top bit cleared; JUCE's host reports that number in decimal.
juce::String vst3IdOf(const char* hostId)
{
    const auto hash = static_cast<juce::uint32>(juce::String(hostId).hashCode()) & 0x7fffffffu;
    return juce::String(hash);
}

// The host reads values through the plug-in's text, which shows two decimals.
constexpr double textTolerance = 0.005;
} // namespace

using HostedParameters = HostFixture;

TEST_F(HostedParameters, ListsTheParametersInOrderWithTheirHostIds)
{
    const auto list = plugin->parameters();
    ASSERT_EQ(list.size(), expectedParameters.size() + 1);

    for (size_t row = 0; row < expectedParameters.size(); ++row)
    {
        const auto& expected = expectedParameters[row];
        SCOPED_TRACE(expected.displayName);
        EXPECT_EQ(list[row].displayName, expected.displayName);
        EXPECT_EQ(list[row].hostId, vst3IdOf(expected.hostId)) << "host ID should be \"" << expected.hostId << "\"";
        EXPECT_TRUE(list[row].isAutomatable);
        EXPECT_FALSE(list[row].isBypass);
    }

    // The plug-in has no bypass of its own, so the VST3 client adds one after the others: a
    // switch, so one step from off to on.
    EXPECT_EQ(list[bypassIndex].displayName, "Bypass");
    EXPECT_TRUE(list[bypassIndex].isBypass);
    EXPECT_EQ(list[bypassIndex].stepCount, 1);
}

TEST_F(HostedParameters, ReportsRangesAndDefaultsInTheParametersOwnUnits)
{
    const auto list = plugin->parameters();
    ASSERT_GE(list.size(), expectedParameters.size());

    for (size_t row = 0; row < expectedParameters.size(); ++row)
    {
        const auto& expected = expectedParameters[row];
        SCOPED_TRACE(expected.displayName);
        EXPECT_NEAR(list[row].minimum, expected.minimum, textTolerance);
        EXPECT_NEAR(list[row].maximum, expected.maximum, textTolerance);
        EXPECT_NEAR(list[row].defaultValue, expected.defaultValue, textTolerance);
        EXPECT_NEAR(parameter(expected.displayName), expected.defaultValue, textTolerance);
    }
}

TEST_F(HostedParameters, StoredValuesSnapToHundredthsAndWholeNumbers)
{
    // Positions between the steps: the stored value must land on the step grid, whatever the host
    // sends. JUCE's VST3 client announces every one of these parameters as continuous (it gives
    // a step count only to parameters that call themselves discrete), so the grid is the
    // plug-in's own doing.
    const auto list = plugin->parameters();
    for (size_t row = 0; row < expectedParameters.size(); ++row)
    {
        EXPECT_EQ(list[row].stepCount, 0) << expectedParameters[row].displayName;
        plugin->instance().getParameters()[static_cast<int>(row)]->setValueNotifyingHost(0.4567f);
    }

    const auto stored = parseStoredState(plugin->getPluginState());
    ASSERT_NE(stored, nullptr);
    const auto values = storedValues(*stored);

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.displayName);
        ASSERT_EQ(values.count(expected.hostId), 1u);
        const double value = values.at(expected.hostId).getDoubleValue();
        const double step = expected.isInteger ? 1.0 : 0.01;
        const double stepsFromMinimum = (value - expected.minimum) / step;
        EXPECT_NEAR(stepsFromMinimum, std::round(stepsFromMinimum), 1.0e-3) << "stored " << value;
        EXPECT_GE(value, expected.minimum);
        EXPECT_LE(value, expected.maximum);
    }
}

TEST_F(HostedParameters, SetByDisplayNameReachesTheParameterWithTheMatchingHostId)
{
    // "Stereo Link" is stored under "Preset" and "Theme" under "Stereo Link": a value set by
    // display name must end up under the host ID of that same parameter, not of its namesake.
    for (const auto& expected : expectedParameters)
        setParameter(expected.displayName, nonDefaultValue(expected));

    const auto stored = parseStoredState(plugin->getPluginState());
    ASSERT_NE(stored, nullptr);
    const auto values = storedValues(*stored);

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.displayName);
        EXPECT_NEAR(parameter(expected.displayName), nonDefaultValue(expected), textTolerance);
        ASSERT_EQ(values.count(expected.hostId), 1u);
        EXPECT_NEAR(values.at(expected.hostId).getDoubleValue(), nonDefaultValue(expected), 1.0e-4);
    }
}
