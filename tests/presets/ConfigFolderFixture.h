#pragma once

#include "FileBytes.h"
#include "presets/FactoryPreset.h"
#include "presets/SharedSettings.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
        // Named by process and a random number: CTest runs many test processes at once, and a
        // name that is merely free when looked at may be taken by another before it is made.
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("sinewhorl-presets-test-" + juce::String((int) getpid()) + "-" +
                                 juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
        ASSERT_TRUE(root.createDirectory());
        configHome = root.getChildFile("config");
        ASSERT_TRUE(configHome.createDirectory());
        xdgConfigHome.set(configHome.getFullPathName());
    }

    void TearDown() override
    {
        // Make everything deletable again, whatever a test changed.
        chmodRecursively(root);
        removeSettingsLocks();
        root.deleteRecursively();
    }

    // Saving settings leaves the framework's lock file behind, named after the settings file, in a
    // folder all users share, outside the test's folder: removed for every settings file a test
    // may have used (settings files need not exist to have been locked).
    void removeSettingsLocks() const
    {
        auto folders = root.findChildFiles(juce::File::findDirectories, true);
        folders.add(root);
        folders.add(vendorFolder()); // whether or not a save created it

        for (const auto& folder : folders)
        {
            auto settingsFiles = folder.findChildFiles(juce::File::findFiles, false, "*.settings");
            settingsFiles.add(folder.getChildFile("Sinewhorl.settings"));

            for (const auto& settings : settingsFiles)
                for (const char* lockFolder : { "/var/tmp", "/tmp" })
                    juce::File(lockFolder).getChildFile(settingsLockName(settings)).deleteFile();
        }
    }

    juce::File vendorFolder() const { return configHome.getChildFile("Velkor Audio"); }
    juce::File presetFile() const { return vendorFolder().getChildFile("Sinewhorl.presets"); }
    juce::File settingsFile() const { return vendorFolder().getChildFile("Sinewhorl.settings"); }

    static void chmodRecursively(const juce::File& folder) { folder.setReadOnly(false, true); }

    // Runs `body` with no per-user folder to be found (neither XDG_CONFIG_HOME nor HOME set),
    // from an empty working folder, where a fallback to a relative path would write; answers
    // the number of entries that appeared there.
    int entriesWrittenWithoutUserFolder(const std::function<void()>& body)
    {
        xdgConfigHome.unset();
        home.unset();
        const auto workingFolder = root.getChildFile("cwd");
        EXPECT_TRUE(workingFolder.createDirectory());
        const auto previous = juce::File::getCurrentWorkingDirectory();
        EXPECT_TRUE(workingFolder.setAsCurrentWorkingDirectory());
        body();
        previous.setAsCurrentWorkingDirectory();
        return workingFolder.getNumberOfChildFiles(juce::File::findFilesAndDirectories);
    }

    juce::File root;
    juce::File configHome;
    ScopedEnvironment xdgConfigHome { "XDG_CONFIG_HOME" };
    ScopedEnvironment home { "HOME" };
};

// Runs `body` in a forked child process, which exits with status 0 unless `body` added a test
// failure; the child's failures appear in its own output. Used where a test needs what only a
// process of its own can have: other rights, other resource limits, or true concurrency.
inline pid_t startChildProcess(const std::function<void()>& body)
{
    std::fflush(nullptr);
    const pid_t child = fork();

    if (child == 0)
    {
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }

    return child;
}

// Waits for a child of startChildProcess and fails the test unless the child succeeded.
inline void expectChildSucceeded(pid_t child)
{
    ASSERT_GT(child, 0) << "fork failed";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child process failed (exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
}

inline void runInChildProcess(const std::function<void()>& body)
{
    expectChildSucceeded(startChildProcess(body));
}

// Runs `body` as an ordinary user. Permissions do not stop root, so when the suite runs as root
// (as CI does) a test of what a permission denial does runs in a child process that gives its
// root rights up first, after handing it the test's folder.
inline void runWithoutRootRights(const juce::File& testFolder, const std::function<void()>& body)
{
    if (geteuid() != 0)
    {
        body();
        return;
    }

    constexpr uid_t nobody = 65534;
    const std::filesystem::path folder(testFolder.getFullPathName().toStdString());
    ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0);

    runInChildProcess(
        [&body]
        {
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(2);
            body();
        });
}

// Path and content of everything under a folder, without opening anything that is not a plain file.
inline std::map<std::string, std::string> snapshot(const juce::File& folder)
{
    std::map<std::string, std::string> entries;
    const std::filesystem::path base(folder.getFullPathName().toStdString());
    std::error_code error;

    if (!std::filesystem::exists(std::filesystem::symlink_status(base, error)))
        return entries;

    for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
    {
        // Lexically: relative() would follow the links being recorded.
        const auto name = entry.path().lexically_relative(base).string();

        if (entry.is_symlink())
            entries[name] = "<link " + std::filesystem::read_symlink(entry.path()).string() + ">";
        else if (entry.is_regular_file() && entry.file_size() > 64u * 1024 * 1024)
            entries[name] = "<file of " + std::to_string(entry.file_size()) + " bytes>";
        else if (entry.is_regular_file())
            entries[name] = asString(readBytes(juce::File(entry.path().string())));
        else if (entry.is_directory())
            entries[name] = "<dir>";
        else
            entries[name] = "<other>";
    }

    return entries;
}

// The names in a snapshot with the size of each entry, for failure messages.
inline std::string describe(const std::map<std::string, std::string>& entries)
{
    std::string text;
    for (const auto& [name, content] : entries)
        text += "\n  " + name + " (" + std::to_string(content.size()) + " bytes)";
    return text;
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
