// The Windows side of the per-user folder layer, against the real Windows calls (under Wine).

#include "presets/UserFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <functional>

namespace
{
// A fresh folder under the temporary folder, removed afterwards.
class ScratchFolder : public ::testing::Test
{
protected:
    // getNonexistentChildFile picks an unused name, so leftovers of an earlier run cannot collide
    // with this one.
    void SetUp() override
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getNonexistentChildFile("sinewhorl-user-folder-test", "");
        ASSERT_TRUE(root.createDirectory());
    }

    // Deleting the folder fails on a read-only file inside it, so the test resets that file's
    // attributes before this runs.
    void TearDown() override { root.deleteRecursively(); }

    juce::File root;
};

// Names that only the wide-character calls reach: a narrow call would see question marks.
const char* const nonAsciiName = "\xc3\x9c"
                                 "bung \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac";

// An empty suffix gives a folder name, and ".txt" or ".presets" gives a file name.
juce::File nonAscii(const juce::File& folder, const char* suffix)
{
    return folder.getChildFile(juce::String::fromUTF8(nonAsciiName) + suffix);
}
} // namespace

TEST(UserFolderWindows, ConfigurationFolderIsTheRoamingApplicationDataFolder)
{
    const auto folder = userfolder::findConfigurationFolder();
    ASSERT_TRUE(folder.has_value());

    PWSTR known = nullptr;
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known), S_OK);
    const juce::File roaming { juce::String(known) };
    // SHGetKnownFolderPath allocates the string with the COM allocator, so it is freed here, after
    // it has been copied into the juce::File.
    CoTaskMemFree(known);

    EXPECT_EQ(*folder, roaming);
    EXPECT_TRUE(folder->isDirectory());
    EXPECT_EQ(*folder, juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory));
}

using UserFolderFileKinds = ScratchFolder;

TEST_F(UserFolderFileKinds, PlainFilesAndFoldersAreToldApartByTheirAttributes)
{
    // Each maker returns true on success, so the loop's assertion stops on a setup failure.
    // makeNothing leaves the path absent.
    const auto makeFile = [](const juce::File& file) { return file.replaceWithText("x"); };
    const auto makeFolder = [](const juce::File& file) { return file.createDirectory().wasOk(); };
    const auto makeNothing = [](const juce::File&) { return true; };
    const auto makeHiddenReadOnlyFile = [](const juce::File& file)
    {
        // The hidden and read-only bits are set after the text is written, so this case shows that
        // those bits do not stop a file from counting as a plain file.
        return file.replaceWithText("x") && SetFileAttributesW(file.getFullPathName().toWideCharPointer(),
                                                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY) != 0;
    };

    const struct
    {
        const char* what;
        juce::File path;
        // std::function lets lambdas of different types share one field.
        std::function<bool(const juce::File&)> make;
        bool plainFile;
        bool directory;
    } cases[] = {
        { "plain file", root.getChildFile("file.txt"), makeFile, true, false },
        { "folder", root.getChildFile("folder"), makeFolder, false, true },
        { "nothing", root.getChildFile("missing"), makeNothing, false, false },
        { "hidden read-only file", root.getChildFile("hidden.txt"), makeHiddenReadOnlyFile, true, false },
        { "file with a non-ASCII name", nonAscii(root, ".txt"), makeFile, true, false },
        { "folder with a non-ASCII name", nonAscii(root, ""), makeFolder, false, true },
        { "file inside that folder", nonAscii(root, "").getChildFile("inner.png"), makeFile, true, false },
        { "the empty path", juce::File(), makeNothing, false, false },
    };

    // Order matters: the non-ASCII folder is made before the case that writes a file inside it.
    // The empty path must count as neither a file nor a folder.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        ASSERT_TRUE(entry.make(entry.path));
        EXPECT_EQ(userfolder::isPlainFile(entry.path), entry.plainFile);
        EXPECT_EQ(userfolder::isDirectory(entry.path), entry.directory);
    }

    // Read-only files cannot be deleted with the folder otherwise.
    SetFileAttributesW(root.getChildFile("hidden.txt").getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_NORMAL);
}

using UserFolderMove = ScratchFolder;

TEST_F(UserFolderMove, MovesToAFreeNameAndNeverReplacesAnything)
{
    const auto source = nonAscii(root, ".presets");
    const auto free = root.getChildFile("Sinewhorl.presets.bak");
    const auto taken = root.getChildFile("Sinewhorl.presets.bak2");
    ASSERT_TRUE(source.replaceWithText("user content"));
    ASSERT_TRUE(taken.replaceWithText("older backup"));

    // The destination exists, so the move must fail and leave both files' contents as they were.
    EXPECT_FALSE(userfolder::moveWithoutReplacing(source, taken));
    EXPECT_EQ(source.loadFileAsString(), "user content");
    EXPECT_EQ(taken.loadFileAsString(), "older backup");

    // Moving to a free name succeeds and takes the source away.
    EXPECT_TRUE(userfolder::moveWithoutReplacing(source, free));
    EXPECT_FALSE(source.exists());
    EXPECT_EQ(free.loadFileAsString(), "user content");

    EXPECT_FALSE(userfolder::moveWithoutReplacing(source, root.getChildFile("again"))) << "the source is gone";
    // An empty source or destination fails, and the earlier move's result is not touched.
    EXPECT_FALSE(userfolder::moveWithoutReplacing(juce::File(), root.getChildFile("x")));
    EXPECT_FALSE(userfolder::moveWithoutReplacing(free, juce::File()));
    EXPECT_TRUE(free.existsAsFile());
}
