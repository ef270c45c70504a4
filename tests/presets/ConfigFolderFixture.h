#pragma once

#include "presets/FactoryPreset.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

// Restores an environment variable when it goes out of scope.
class ScopedEnvironment
{
public:
    explicit ScopedEnvironment(const char* variableName) : name(variableName)
    {
        if (const char* value = std::getenv(name))
            saved = value;
    }

    ~ScopedEnvironment()
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    void set(const juce::String& value) { setenv(name, value.toRawUTF8(), 1); }
    void unset() { unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

// Gives each test its own empty configuration folder through XDG_CONFIG_HOME, so tests never see
// each other's files, and removes it afterwards.
class ConfigFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getNonexistentChildFile("sinewhorl-presets-test", "", false);
        ASSERT_TRUE(root.createDirectory());
        configHome = root.getChildFile("config");
        ASSERT_TRUE(configHome.createDirectory());
        xdgConfigHome.set(configHome.getFullPathName());
    }

    void TearDown() override
    {
        // Make everything deletable again, whatever a test changed.
        chmodRecursively(root);
        root.deleteRecursively();
    }

    juce::File vendorFolder() const { return configHome.getChildFile("Velkor Audio"); }
    juce::File presetFile() const { return vendorFolder().getChildFile("Sinewhorl.presets"); }
    juce::File settingsFile() const { return vendorFolder().getChildFile("Sinewhorl.settings"); }

    static void chmodRecursively(const juce::File& folder) { folder.setReadOnly(false, true); }

    juce::File root;
    juce::File configHome;
    ScopedEnvironment xdgConfigHome { "XDG_CONFIG_HOME" };
    ScopedEnvironment home { "HOME" };
};

inline juce::MemoryBlock readBytes(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// Written directly rather than through juce::File, which deletes a file it is asked to fill with
// nothing.
inline bool writeBytes(const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    std::ofstream stream(file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
    stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(stream.flush());
}

inline bool writeText(const juce::File& file, const std::string& text)
{
    return writeBytes(file, text.data(), text.size());
}

inline std::string asString(const juce::MemoryBlock& bytes)
{
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

inline juce::File testDataFile(const char* name)
{
    return juce::File(SINEWHORL_PRESETS_TEST_DATA).getChildFile(name);
}

// Every field, exactly: the values are compared as doubles with no tolerance.
inline void expectSamePreset(const FactoryPreset& expected, const FactoryPreset& actual, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(expected.presetNumber, actual.presetNumber);
    EXPECT_EQ(expected.algorithm, actual.algorithm);
    EXPECT_EQ(expected.kappa, actual.kappa);
    EXPECT_EQ(expected.gamma, actual.gamma);
    EXPECT_EQ(expected.lambda, actual.lambda);
    EXPECT_EQ(expected.theta, actual.theta);
    EXPECT_EQ(expected.feedback, actual.feedback);
    EXPECT_EQ(expected.tilt, actual.tilt);
    EXPECT_EQ(expected.ceiling, actual.ceiling);
    EXPECT_EQ(expected.attack, actual.attack);
    EXPECT_EQ(expected.release, actual.release);
    EXPECT_EQ(expected.trim, actual.trim);
    EXPECT_EQ(expected.description, actual.description);
}

inline void expectSamePresets(const std::vector<FactoryPreset>& expected, const std::vector<FactoryPreset>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());

    for (size_t i = 0; i < expected.size(); ++i)
        expectSamePreset(expected[i], actual[i], "preset at index " + std::to_string(i));
}
