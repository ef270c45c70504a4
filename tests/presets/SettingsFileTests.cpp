/*
 * Exercises the settings file: values come back as text, each change is saved at once, and each
 * save merges with what is on disk so that keys set by other holders survive. Those holders may be
 * in the same process or in other processes started together. Unusable files are moved aside byte
 * for byte to a .bak file. A directory in the file's place, or no per-user folder, leaves settings
 * in memory only. StartingLine holds forked children on two pipes until the parent releases them
 * together, so their saves collide on purpose rather than by chance.
 */
#include "ConfigFolderFixture.h"

#include "presets/SettingsFile.h"
#include "presets/ThemeSetting.h"
#include "presets/UntrustedFile.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>
#include <vector>

namespace
{
// Keys and values as they stand in the file on disk.
std::map<juce::String, juce::String> storedValues(const juce::File& file)
{
    // Yields an empty map when the file is missing or does not parse; for a repeated name, the
    // last value wins.
    std::map<juce::String, juce::String> values;

    if (auto root = juce::parseXML(file))
    {
        EXPECT_EQ(root->getTagName(), "PROPERTIES");
        for (auto* value : root->getChildWithTagNameIterator("VALUE"))
            values[value->getStringAttribute("name")] = value->getStringAttribute("val");
    }

    return values;
}

using Values = std::map<juce::String, juce::String>;

// Lines child processes up so that they act at the same moment: each reports that it is ready
// and waits; the parent waits for every report, then releases them all at once.
class StartingLine
{
public:
    // Both pipes must exist before any child is forked, so that every child inherits the same
    // ends.
    StartingLine()
    {
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(go), 0);
    }

    ~StartingLine()
    {
        for (const int end : { ready[0], ready[1], go[0], go[1] })
            if (end >= 0)
                close(end);
    }

    // In a child.
    void reportReadyAndWait()
    {
        close(go[1]); // the parent's copy must be the last, or the wait never ends
        EXPECT_EQ(write(ready[1], "r", 1), 1);
        char byte = 0;
        // Blocks until end of file, which comes only once every copy of go's write end is closed;
        // no byte is ever sent, so 0 is the release signal.
        EXPECT_EQ(read(go[0], &byte, 1), 0);
    }

    // In the parent: closing the last write end wakes every waiting child.
    void startWhenReady(int children)
    {
        // With the parent's copy closed, a child that dies before reporting makes the read below
        // end in end of file and fail, rather than block forever, once no child holds a write end.
        closeEnd(ready[1]);
        char byte = 0;
        // One byte per child; only the count matters, not which child sent it.
        for (int reported = 0; reported < children; ++reported)
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << reported << " children reported";
        closeEnd(go[1]);
    }

private:
    static void closeEnd(int& end)
    {
        close(end);
        // Marked closed so the destructor does not close the same descriptor a second time.
        end = -1;
    }

    int ready[2] { -1, -1 };
    int go[2] { -1, -1 };

    JUCE_DECLARE_NON_COPYABLE(StartingLine)
};
} // namespace

class SettingsFileTest : public ConfigFolderTest
{
protected:
    // The editor runs with a message loop; the properties file's timer and change messages need one.
    juce::ScopedJuceInitialiser_GUI framework;
};

// Missing values read as empty strings, which give theme index 0 and global scope; reading alone
// creates no file.
TEST_F(SettingsFileTest, FirstUseReadsEmptyTextsAndCreatesNoFile)
{
    {
        SettingsFile settings;
        const auto theme = settings.getSetting(themeSettingKey);
        EXPECT_TRUE(theme.isString());
        EXPECT_EQ(theme.toString(), "");
        EXPECT_EQ(parseStoredThemeIndex(theme.toString()), 0);
        EXPECT_TRUE(isGlobalThemeScope(settings.getSetting(themeScopeSettingKey).toString()));
    }

    EXPECT_FALSE(settingsFile().exists());
}

TEST_F(SettingsFileTest, EachChangeReachesTheFileBesideThePresetFileAtOnce)
{
    SettingsFile settings;
    // An int is stored, but it reads back as the string "9", both on disk and in memory.
    settings.setSettingAndSave(themeSettingKey, 9);

    EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "9" } }));
    const auto theme = settings.getSetting(themeSettingKey);
    EXPECT_TRUE(theme.isString());
    EXPECT_EQ(theme.toString(), "9");

    settings.setSettingAndSave(themeScopeSettingKey, "global");
    EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "9" }, { "themeScope", "global" } }));
}

TEST_F(SettingsFileTest, StoringAnUnchangedValueWritesNothing)
{
    SettingsFile settings;
    settings.setSettingAndSave(themeSettingKey, 9);
    // Overwrites the file behind the holder's back; if the next store wrote anything, this marker
    // would be gone.
    ASSERT_TRUE(writeText(settingsFile(), "marker"));

    // The string "9" equals the stored 9 as text, so the store counts as no change.
    settings.setSettingAndSave(themeSettingKey, "9");
    EXPECT_EQ(asString(readBytes(settingsFile())), "marker");
}

TEST_F(SettingsFileTest, BothKeysSurviveAReopen)
{
    {
        SettingsFile settings;
        settings.setSettingAndSave(themeSettingKey, 10);
        settings.setSettingAndSave(themeScopeSettingKey, "instance");
    }

    auto reopened = openSettingsFile();
    // Stored text is one-based: "10" selects index 9.
    EXPECT_EQ(parseStoredThemeIndex(reopened.getSetting(themeSettingKey).toString()), 9);
    EXPECT_FALSE(isGlobalThemeScope(reopened.getSetting(themeScopeSettingKey).toString()));
}

TEST_F(SettingsFileTest, KeyNamesAreCaseSensitive)
{
    ASSERT_TRUE(writeText(settingsFile(), "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"Theme\" val=\"5\"/>"
                                          "<VALUE name=\"themeScope\" val=\"instance\"/></PROPERTIES>"));
    SettingsFile settings;
    // The file's "Theme" does not answer for the lower-case key, but stays readable under its own
    // spelling.
    EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "");
    EXPECT_EQ(settings.getSetting("Theme").toString(), "5");
    EXPECT_EQ(settings.getSetting(themeScopeSettingKey).toString(), "instance");
}

// Two editors of one process: each save must carry the other's newer key instead of writing back
// a stale set of its own.
TEST_F(SettingsFileTest, HoldersInOneProcessNeverLoseEachOthersKeys)
{
    {
        auto first = std::make_unique<SettingsFile>();
        auto second = std::make_unique<SettingsFile>();

        first->setSettingAndSave(themeSettingKey, 4);
        second->setSettingAndSave(themeScopeSettingKey, "instance");
        EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "4" }, { "themeScope", "instance" } }));

        second->setSettingAndSave(themeSettingKey, 7);
        // The first holder sees the second holder's save without reopening.
        EXPECT_EQ(first->getSetting(themeSettingKey).toString(), "7");
        first->setSettingAndSave(themeScopeSettingKey, "global");

        // One opened later sees everything set so far.
        SettingsFile third;
        EXPECT_EQ(third.getSetting(themeSettingKey).toString(), "7");

        // Both holders close before the check below, so anything they write on closing is covered
        // by it.
        second.reset();
        first.reset();
    }

    EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "7" }, { "themeScope", "global" } }));
}

TEST_F(SettingsFileTest, AFailedSaveIsRetriedByTheNextStoreAndOnClosing)
{
    // A plain file where the folder belongs makes every save fail.
    ASSERT_TRUE(writeText(vendorFolder(), "blocking"));

    {
        SettingsFile settings;
        settings.setSettingAndSave(themeSettingKey, 3);
        // The change survives the failed save in memory.
        EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "3");

        ASSERT_TRUE(vendorFolder().deleteFile());
        // The same value is written now, because the earlier save never reached the disk.
        settings.setSettingAndSave(themeSettingKey, 3);
        EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "3" } }));

        // A file made read-only refuses the next save until it is writable again.
        ASSERT_TRUE(settingsFile().setReadOnly(true));
        settings.setSettingAndSave(themeScopeSettingKey, "instance");
        // The refused scope change stays pending; the file still holds only the theme.
        EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "3" } }));
        ASSERT_TRUE(settingsFile().setReadOnly(false));
    }

    // The pending scope change was written when the holder closed, after the file became writable
    // again.
    EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "3" }, { "themeScope", "instance" } }));
}

TEST_F(SettingsFileTest, UnusableFilesAreMovedAsideAndSettingsStartEmpty)
{
    struct Case
    {
        const char* name;
        std::string content;
    };
    // Each text is unusable for a different reason, from broken markup and a foreign root to
    // entity tricks, nesting and size, yet every one must end the same way.
    const Case cases[] = {
        { "malformed", "<PROPERTIES><VALUE name=\"theme\" val=\"3\">" },
        { "other root", "<SETTINGS><VALUE name=\"theme\" val=\"3\"/></SETTINGS>" },
        { "not UTF-8", "<PROPERTIES><VALUE name=\"theme\" val=\"\xFF\"/></PROPERTIES>" },
        { "DOCTYPE with an external entity",
          "<!DOCTYPE PROPERTIES [<!ENTITY x SYSTEM \"/etc/hostname\">]><PROPERTIES><VALUE name=\"theme\" "
          "val=\"&x;\"/></PROPERTIES>" },
        { "value holding deeply nested markup", "<PROPERTIES><VALUE name=\"x\" val=\"" +
                                                    juce::String::repeatedString("&lt;a&gt;", 200000).toStdString() +
                                                    "\"/></PROPERTIES>" },
        { "processing instruction followed by text", "<PROPERTIES><?x?>a</PROPERTIES>" },
        { "value as an element holding an element after text",
          "<PROPERTIES><VALUE name=\"x\"><a>t<b><c/></b></a></VALUE></PROPERTIES>" },
        { "value holding markup with a processing instruction",
          "<PROPERTIES><VALUE name=\"x\" val=\"&lt;a&gt;&lt;?x?&gt;b&lt;/a&gt;\"/></PROPERTIES>" },
        { "deep nesting", "<PROPERTIES>" + juce::String::repeatedString("<a>", 200000).toStdString() },
        { "above the size limit", "<PROPERTIES><!--" +
                                      std::string(static_cast<size_t>(maximumConfigurationFileSize), '-') +
                                      "--></PROPERTIES>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The old file and the old backup are removed, so the backup checked below can only come
        // from this case.
        const auto backup = settingsFile().getSiblingFile("Sinewhorl.settings.bak");
        settingsFile().deleteFile();
        backup.deleteFile();
        ASSERT_TRUE(writeText(settingsFile(), c.content));

        {
            SettingsFile settings;
            EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "");
            settings.setSettingAndSave(themeSettingKey, 2);
        }

        // The backup holds the unusable text unchanged, and the new file holds only the value
        // stored afterwards.
        EXPECT_TRUE(asString(readBytes(backup)) == c.content);
        EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "2" } }));
    }
}

TEST_F(SettingsFileTest, DirectoryInPlaceOfTheFileIsLeftAloneAndSettingsLiveInMemory)
{
    // Creating a file inside turns the settings path into a non-empty directory.
    ASSERT_TRUE(settingsFile().getChildFile("inside.txt").create());

    SettingsFile settings;
    settings.setSettingAndSave(themeSettingKey, 6);
    EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "6");
    EXPECT_TRUE(settingsFile().isDirectory());
    EXPECT_TRUE(settingsFile().getChildFile("inside.txt").existsAsFile());
    // The directory is not moved aside as an unusable file, so no backup appears.
    EXPECT_FALSE(settingsFile().getSiblingFile("Sinewhorl.settings.bak").exists());
}

TEST_F(SettingsFileTest, WithoutAPerUserFolderSettingsLiveInMemoryOnly)
{
    // Counts entries written while no per-user folder is available; none may be written, and the
    // configuration home stays empty.
    const int written = entriesWrittenWithoutUserFolder(
        []
        {
            SettingsFile settings;
            settings.setSettingAndSave(themeSettingKey, 5);
            EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "5");
        });
    EXPECT_EQ(written, 0);
    EXPECT_EQ(configHome.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

// Hosts that run plug-ins in processes of their own, or several hosts at once, save the one file
// concurrently, each holding the set it read when its editor opened.
TEST_F(SettingsFileTest, ProcessesSavingAtOnceKeepEachOthersKeys)
{
    // Ten processes each save five keys of their own, 50 in all. A process that wrote back only
    // the set it read at opening would drop the others' keys, so the file must end up with all 50.
    constexpr int processCount = 10;
    constexpr int keysEach = 5;
    StartingLine line;
    std::vector<pid_t> children;

    for (int process = 0; process < processCount; ++process)
        children.push_back(startChildProcess(
            [&line, process]
            {
                SettingsFile settings;
                // Opened before the start signal, so every child holds its first view of the file
                // when they all begin saving together.
                line.reportReadyAndWait();
                for (int key = 0; key < keysEach; ++key)
                    settings.setSettingAndSave("process" + juce::String(process) + "key" + juce::String(key), key);
            }));

    line.startWhenReady(processCount);
    for (const auto child : children)
        expectChildSucceeded(child);

    Values expected;
    for (int process = 0; process < processCount; ++process)
        for (int key = 0; key < keysEach; ++key)
            expected["process" + juce::String(process) + "key" + juce::String(key)] = juce::String(key);
    EXPECT_EQ(storedValues(settingsFile()), expected);
}

TEST_F(SettingsFileTest, AValueAnotherProcessSavedIsNotOverwrittenByAStaleOne)
{
    ASSERT_TRUE(writeText(settingsFile(), "<PROPERTIES><VALUE name=\"theme\" val=\"3\"/>"
                                          "<VALUE name=\"themeScope\" val=\"global\"/></PROPERTIES>"));
    StartingLine line;
    const auto other = startChildProcess(
        [&line]
        {
            // The child waits before opening, so the parent has already read theme 3 and holds a
            // stale value when the child saves 5.
            line.reportReadyAndWait();
            SettingsFile settings;
            settings.setSettingAndSave(themeSettingKey, 5);
        });

    SettingsFile settings;
    EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "3");
    line.startWhenReady(1);
    expectChildSucceeded(other);

    // This process changed only the scope; its stale theme must not replace the newer one.
    settings.setSettingAndSave(themeScopeSettingKey, "instance");
    EXPECT_EQ(storedValues(settingsFile()), (Values { { "theme", "5" }, { "themeScope", "instance" } }));
    // The save also brings the other process's newer theme into this holder's memory.
    EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "5");
}
