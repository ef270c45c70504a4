// The preset and settings files where a Windows user has them: "Velkor Audio" in the roaming
// application-data folder. These tests replace that folder's content, so they run only in a
// profile made for them (the Wine prefix of the build), which the runner confirms by setting
// SINEWHORL_SCRATCH_PROFILE=1.

#include "presets/FactoryPreset.h"
#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
juce::File roamingVendorFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile("Velkor Audio");
}

// The presets' names in a fixed order: the file groups presets by algorithm.
juce::StringArray descriptions(const std::vector<FactoryPreset>& presets)
{
    juce::StringArray names;
    for (const auto& preset : presets)
        names.add(preset.description);
    names.sort(false);
    return names;
}

class PresetFolderOnWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inScratchProfile)
            GTEST_SKIP() << "not in a scratch profile: the user's own preset folder is left alone";
        ASSERT_TRUE(vendor.deleteRecursively());
    }

    void TearDown() override
    {
        if (inScratchProfile)
            vendor.deleteRecursively();
    }

    const bool inScratchProfile = juce::SystemStats::getEnvironmentVariable("SINEWHORL_SCRATCH_PROFILE", {}) == "1";

    juce::ScopedJuceInitialiser_GUI framework;
    const juce::File vendor = roamingVendorFolder();
    const juce::File presetFile = vendor.getChildFile("Sinewhorl.presets");
};
} // namespace

TEST_F(PresetFolderOnWindows, FirstEditorWritesTheFactoryFileThereAndTheNextReadsItBack)
{
    EXPECT_EQ(getPresetFile(), presetFile);
    EXPECT_TRUE(vendor.isDirectory()) << "asking for the file makes its folder";
    EXPECT_FALSE(presetFile.exists());

    EXPECT_EQ(loadPresets().size(), makeFactoryPresets().size());
    ASSERT_TRUE(presetFile.existsAsFile());
    EXPECT_TRUE(presetFile.loadFileAsString().startsWith("<?xml"));

    const auto writtenAt = presetFile.getLastModificationTime();
    EXPECT_EQ(descriptions(loadPresets()), descriptions(makeFactoryPresets()));
    EXPECT_EQ(presetFile.getLastModificationTime(), writtenAt) << "a good file is only read";
}

TEST_F(PresetFolderOnWindows, AnUnreadableFileIsMovedAsideBeforeTheFactorySetReplacesIt)
{
    ASSERT_TRUE(vendor.createDirectory());
    ASSERT_TRUE(presetFile.replaceWithText("not a preset file"));

    EXPECT_EQ(loadPresets().size(), makeFactoryPresets().size());
    EXPECT_EQ(vendor.getChildFile("Sinewhorl.presets.bak").loadFileAsString(), "not a preset file");
    EXPECT_TRUE(presetFile.loadFileAsString().contains("SinewhorlPresets"));
}

TEST_F(PresetFolderOnWindows, AFolderInThePresetFilesPlaceIsLeftAlone)
{
    ASSERT_TRUE(presetFile.createDirectory());

    EXPECT_EQ(loadPresets().size(), makeFactoryPresets().size());
    EXPECT_TRUE(presetFile.isDirectory());
    EXPECT_EQ(vendor.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(PresetFolderOnWindows, SettingsLiveBesideThePresetFile)
{
    {
        SettingsFile settings;
        settings.setSettingAndSave("theme", 9);
    }

    const auto stored = juce::parseXML(vendor.getChildFile("Sinewhorl.settings"));
    ASSERT_NE(stored, nullptr);
    const auto* value = stored->getChildByAttribute("name", "theme");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getStringAttribute("val"), "9");
}
