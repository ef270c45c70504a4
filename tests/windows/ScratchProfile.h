#pragma once

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// Tests that write the plug-in's files where a Windows user has them, "Velkor Audio" in the
// roaming application-data folder, and replace what is there. They run only in a profile made for
// them (the Wine prefix of the build), which the runner confirms by setting
// SINEWHORL_SCRATCH_PROFILE=1; each starts and ends without that folder.
class ScratchProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inScratchProfile)
            GTEST_SKIP() << "not in a scratch profile: the user's own files are left alone";
        ASSERT_TRUE(vendor.deleteRecursively());
    }

    void TearDown() override
    {
        if (inScratchProfile)
            vendor.deleteRecursively();
    }

    const bool inScratchProfile = juce::SystemStats::getEnvironmentVariable("SINEWHORL_SCRATCH_PROFILE", {}) == "1";

    juce::ScopedJuceInitialiser_GUI framework;
    const juce::File vendor =
        juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile("Velkor Audio");
};
