// The buses a host wires up and the layouts the plug-in agrees to. A layout the plug-in claims
// to accept but cannot process, or one it refuses although hosts offer it, breaks the plug-in in
// the session.

#include "HostFixture.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// One row of the layout table: the three channel sets proposed for the main input, the main output
// and the side chain, and whether the plug-in must accept the proposal.
struct LayoutCase
{
    const char* description;
    Set mainInput;
    Set mainOutput;
    Set sideChain;
    bool accepted;
};

std::vector<LayoutCase> layoutCases()
{
    // Holds two channels but is not the stereo set, so its refusal shows that a channel count of
    // two alone does not make a side chain acceptable.
    const auto surroundPair = Set::channelSetWithChannels({ Set::leftSurround, Set::rightSurround });
    // Only the first three rows are accepted: both main buses stereo, with the side chain stereo,
    // mono or disabled. Every other row changes exactly one of these conditions, or a main bus
    // together with a disabled side chain.
    return {
        { "stereo main, stereo side chain", Set::stereo(), Set::stereo(), Set::stereo(), true },
        { "stereo main, mono side chain", Set::stereo(), Set::stereo(), Set::mono(), true },
        { "stereo main, side chain off", Set::stereo(), Set::stereo(), Set::disabled(), true },
        { "mono main input", Set::mono(), Set::stereo(), Set::stereo(), false },
        { "mono main output", Set::stereo(), Set::mono(), Set::stereo(), false },
        { "mono main, side chain off", Set::mono(), Set::mono(), Set::disabled(), false },
        { "5.1 main input", Set::create5point1(), Set::stereo(), Set::stereo(), false },
        { "three-channel side chain", Set::stereo(), Set::stereo(), Set::createLCR(), false },
        { "four-channel side chain", Set::stereo(), Set::stereo(), Set::quadraphonic(), false },
        { "side chain of two surround channels", Set::stereo(), Set::stereo(), surroundPair, false },
    };
}
} // namespace

using HostedBuses = HostFixture;

TEST_F(HostedBuses, OffersStereoInputOutputAndSidechain)
{
    // The host sees the buses in this order: main input, side-chain input, then main output.
    // `expected` below is indexed to match, and every bus starts enabled and stereo.
    const auto buses = plugin->buses();
    ASSERT_EQ(buses.size(), 3u);

    struct Expected
    {
        bool isInput;
        int index;
        const char* name;
    };
    const Expected expected[] { { true, 0, "Input" }, { true, 1, "Sidechain" }, { false, 0, "Output" } };

    for (size_t i = 0; i < buses.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(buses[i].isInput, expected[i].isInput);
        EXPECT_EQ(buses[i].index, expected[i].index);
        EXPECT_EQ(buses[i].name, expected[i].name);
        EXPECT_EQ(buses[i].layout, Set::stereo());
        EXPECT_TRUE(buses[i].enabled);
        EXPECT_TRUE(buses[i].enabledByDefault);
    }
}

TEST_F(HostedBuses, AcceptsOnlyStereoMainBusesWithAnOffMonoOrStereoSideChain)
{
    for (const auto& layoutCase : layoutCases())
    {
        SCOPED_TRACE(layoutCase.description);
        const auto proposal = makeLayout(layoutCase.mainInput, layoutCase.mainOutput, layoutCase.sideChain);
        EXPECT_EQ(plugin->isLayoutSupported(proposal), layoutCase.accepted);
    }
}

TEST_F(HostedBuses, AppliesAcceptedLayoutsAndKeepsTheOldOneOnRefusal)
{
    for (const auto& layoutCase : layoutCases())
    {
        SCOPED_TRACE(layoutCase.description);
        // The layout in force before this row is taken first, so that a refused proposal can be
        // checked against it.
        const auto before = plugin->currentLayout();
        const auto proposal = makeLayout(layoutCase.mainInput, layoutCase.mainOutput, layoutCase.sideChain);

        EXPECT_EQ(plugin->applyLayout(proposal), layoutCase.accepted);
        EXPECT_TRUE(plugin->currentLayout() == (layoutCase.accepted ? proposal : before));
        // Restores the stereo layout after each row, so that every row starts from the same state.
        // If that restore fails, the loop stops, since later rows would start from an unknown
        // layout.
        ASSERT_TRUE(plugin->applyLayout(stereoLayout()));
    }
}
