// The preset and settings files where a Windows user has them: "Velkor Audio" in the roaming
// application-data folder.

#include "ScratchProfile.h"
#include "presets/FactoryPreset.h"
#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
// The presets' names in a fixed order: the file groups presets by algorithm.
juce::StringArray descriptions(const std::vector<FactoryPreset>& presets)
{
    juce::StringArray names;
    for (const auto& preset : presets)
        names.add(preset.description);
    names.sort(false);
    return names;
}

class PresetFolderOnWindows : public ScratchProfileTest
{
protected:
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

// Read through the same XML admission as on Linux: text that is no XML, an entity bomb and nesting
// deep enough to overflow the framework's recursive parser on Windows' 1 MB stack.
TEST_F(PresetFolderOnWindows, AnUnreadableFileIsMovedAsideBeforeTheFactorySetReplacesIt)
{
    const auto nested = juce::String::repeatedString("<Algorithm>", 100000);
    const juce::String cases[] = {
        "not a preset file",
        "<!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<SinewhorlPresets>&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;</SinewhorlPresets>",
        "<SinewhorlPresets>" + nested,
    };

    for (const auto& text : cases)
    {
        SCOPED_TRACE(text.substring(0, 60));
        ASSERT_TRUE(vendor.deleteRecursively());
        ASSERT_TRUE(vendor.createDirectory());
        ASSERT_TRUE(presetFile.replaceWithText(text));

        EXPECT_EQ(loadPresets().size(), makeFactoryPresets().size());
        EXPECT_EQ(vendor.getChildFile("Sinewhorl.presets.bak").loadFileAsString(), text);
        EXPECT_TRUE(presetFile.loadFileAsString().contains("SinewhorlPresets"));
    }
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
