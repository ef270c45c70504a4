/*
 * Tests where the preset file lives and what loadPresets and writePresetFile do with it in normal
 * use. The path comes from the XDG configuration home or from HOME, the factory file is written on
 * first run, hand edits are read and kept, files are replaced by rename, and non-ASCII text
 * survives a round trip. Each test runs in the fixture's configuration folder and compares the
 * bytes on disk with the expected factory file.
 */
#include "ConfigFolderFixture.h"

#include "presets/PresetFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
std::vector<FactoryPreset> factoryReadBack()
{
    // The factory set as the reader returns it: groups in ascending algorithm order, the factory
    // order within each group, and lambda capped at 1.
    std::vector<FactoryPreset> expected;
    const auto factory = makeFactoryPresets();

    for (int algorithm : { 1, 2, 3, 4, 5, 6, 7, 15 })
        for (auto preset : factory)
            if (preset.algorithm == algorithm)
            {
                preset.lambda = std::min(preset.lambda, 1.0);
                expected.push_back(preset);
            }

    return expected;
}

juce::MemoryBlock expectedFactoryFile()
{
    return readBytes(testDataFile("factory-presets.expected.xml"));
}
} // namespace

using PresetFile = ConfigFolderTest;

TEST_F(PresetFile, LivesInTheVendorFolderOfTheConfigurationFolderWhichItCreates)
{
    // Asking for the path creates the vendor folder but not the file.
    const auto file = getPresetFile();
    EXPECT_EQ(file, presetFile());
    EXPECT_TRUE(vendorFolder().isDirectory());
    EXPECT_FALSE(file.exists());
}

TEST_F(PresetFile, ConfigurationFolderFollowsXdgThenHomeAndIsNeverRelative)
{
    const auto homeFolder = root.getChildFile("home");
    struct Case
    {
        const char* name;
        std::optional<juce::String> xdg;
        std::optional<juce::String> home;
        juce::File expected;
    };
    // An empty or relative XDG value is ignored in favour of HOME/.config. Without a usable
    // absolute HOME the result is an empty File, never a relative path.
    const Case cases[] = {
        { "xdg set", configHome.getFullPathName(), homeFolder.getFullPathName(), presetFile() },
        { "xdg unset", std::nullopt, homeFolder.getFullPathName(),
          homeFolder.getChildFile(".config/Velkor Audio/Sinewhorl.presets") },
        { "xdg empty", juce::String(), homeFolder.getFullPathName(),
          homeFolder.getChildFile(".config/Velkor Audio/Sinewhorl.presets") },
        { "xdg relative", juce::String("relative/config"), homeFolder.getFullPathName(),
          homeFolder.getChildFile(".config/Velkor Audio/Sinewhorl.presets") },
        { "neither", std::nullopt, std::nullopt, juce::File() },
        { "home relative", std::nullopt, juce::String("relative/home"), juce::File() },
    };

    for (const auto& c : cases)
    {
        // Each row sets or unsets both variables, so no row inherits from an earlier one.
        c.xdg ? xdgConfigHome.set(*c.xdg) : xdgConfigHome.unset();
        c.home ? home.set(*c.home) : home.unset();
        EXPECT_EQ(getPresetFile(), c.expected) << c.name;
    }
}

TEST_F(PresetFile, FirstRunReturnsTheFactorySetAndWritesExactlyTheExpectedFile)
{
    expectSamePresets(makeFactoryPresets(), loadPresets());

    const auto written = readBytes(presetFile());
    const auto expected = expectedFactoryFile();
    ASSERT_GT(expected.getSize(), 0u);
    EXPECT_EQ(asString(written), asString(expected));
}

TEST_F(PresetFile, WrittenFileReadsBackGroupedWithEveryValueInRange)
{
    // The first load writes the factory file and the second reads it back; reading must not
    // rewrite it.
    loadPresets();
    expectSamePresets(factoryReadBack(), loadPresets());
    EXPECT_EQ(asString(readBytes(presetFile())), asString(expectedFactoryFile()));
}

TEST_F(PresetFile, HandEditsShowInTheNextLoadAndAreNeverRewritten)
{
    // A version other than "1.0" and a single preset; fields that are not given take their
    // defaults, such as gamma 0.4.
    const std::string edited = "<SinewhorlPresets version=\"2.0\"><Algorithm id=\"3\">"
                               "<Preset id=\"2\" description=\"Mine\" kappa=\"0.7\"/></Algorithm></SinewhorlPresets>";
    ASSERT_TRUE(writeText(presetFile(), edited));

    const auto presets = loadPresets();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].description, "Mine");
    EXPECT_EQ(presets[0].kappa, 0.7);
    EXPECT_EQ(presets[0].gamma, 0.4);
    EXPECT_EQ(asString(readBytes(presetFile())), edited);

    // An empty but valid document gives no presets and is still not replaced by the factory set.
    ASSERT_TRUE(writeText(presetFile(), "<SinewhorlPresets/>"));
    EXPECT_TRUE(loadPresets().empty());
    EXPECT_EQ(asString(readBytes(presetFile())), "<SinewhorlPresets/>");
}

TEST_F(PresetFile, WritingReplacesTheFileByRenameLeavingNoTemporaryFiles)
{
    ASSERT_TRUE(writeText(presetFile(), "old"));
    const auto before = presetFile().getFileIdentifier();

    writePresetFile(makeFactoryPresets());

    // A new file renamed over the old one, not the old one rewritten in place: a crash while
    // writing can only leave the old file or the new one.
    EXPECT_NE(presetFile().getFileIdentifier(), before);
    EXPECT_EQ(asString(readBytes(presetFile())), asString(expectedFactoryFile()));
    // The preset file is the folder's only entry, so no temporary file remains.
    EXPECT_EQ(vendorFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(PresetFile, NonAsciiDescriptionsSurviveWritingAndReading)
{
    auto presets = makeFactoryPresets();
    presets.resize(2);
    // Multi-byte characters plus every character XML must escape.
    presets[0].description = juce::String::fromUTF8(u8"Gr\u00fcn \u2013 \u97f3 \U0001F3B5 <&\"'>");
    // Exactly 30 characters, the most a description keeps.
    presets[1].description = "Thirty characters exactly.....";
    writePresetFile(presets);

    const auto read = loadPresets();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].description, presets[0].description);
    EXPECT_EQ(read[1].description, presets[1].description);
}

TEST_F(PresetFile, WithoutAPerUserFolderNothingIsReadOrWrittenAnywhere)
{
    // A vendor folder at the filesystem root must neither appear nor vanish.
    const bool rootFolderExisted = juce::File("/Velkor Audio").exists();
    const int written = entriesWrittenWithoutUserFolder(
        []
        {
            EXPECT_EQ(getPresetFile(), juce::File());
            expectSamePresets(makeFactoryPresets(), loadPresets());
            writePresetFile(makeFactoryPresets());
        });
    // The calls with no per-user folder must create no entries at all.
    EXPECT_EQ(written, 0);
    EXPECT_EQ(juce::File("/Velkor Audio").exists(), rootFolderExisted);
}
