/*
 * Checks that replacing a configuration file leaves either the old file or the whole new one,
 * using the preset and settings files. A full disk is simulated by lowering the file-size limit
 * inside child processes, so the test process itself never runs under the limit. Other cases check
 * that the old file's permissions carry over and that only aged temporaries with exactly the
 * expected names are removed. The last case checks that many writer processes never show a partial
 * file to a reader polling the same path.
 */
#include "ConfigFolderFixture.h"

#include "presets/PresetDocument.h"
#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"
#include "presets/ThemeSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace
{
namespace fs = std::filesystem;

// Hand-made presets that differ from the factory set, so a folder snapshot shows at once whether
// the file was replaced.
const std::string userPresets = "<SinewhorlPresets><Algorithm id=\"3\"><Preset id=\"1\" description=\"Mine\" "
                                "kappa=\"0.7\"/></Algorithm></SinewhorlPresets>";

// The saved-file check later expects this exact layout, CRLF endings included, with only the theme
// value changed, so it has to match what the settings writer produces.
const std::string userSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                                 "  <VALUE name=\"theme\" val=\"3\"/>\r\n"
                                 "  <VALUE name=\"themeScope\" val=\"global\"/>\r\n</PROPERTIES>\r\n";

std::string factoryFileText()
{
    return asString(readBytes(testDataFile("factory-presets.expected.xml")));
}

// A process may write files only up to `bytes` in size: past that a write fails with EFBIG, which
// is what a full disk looks like to the writer (ENOSPC), without needing root to fill one.
void limitFileSize(rlim_t bytes)
{
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with the
    // signal ignored, the write fails with EFBIG instead and the writer's error path runs.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit changes, which an unprivileged process may lower and later raise again
    // up to the unchanged hard limit.
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void liftFileSizeLimit()
{
    limitFileSize(RLIM_INFINITY);
}

// Looks without reaping the child, which expectChildSucceeded still waits for.
bool isRunning(pid_t child)
{
    siginfo_t info {};
    // WNOHANG returns at once and WNOWAIT leaves the child waitable; while the child has not
    // exited, waitid returns 0 with si_pid still zero, and that combination means "running".
    return child > 0 && waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void setAge(const juce::File& file, juce::RelativeTime age)
{
    // Backdates the modification time, which is how the cleanup test marks a planted temporary as
    // stale.
    ASSERT_TRUE(file.setLastModificationTime(juce::Time::getCurrentTime() - age));
}
} // namespace

using SafeFileWriter = ConfigFolderTest;

TEST_F(SafeFileWriter, AFullDiskNeverReplacesThePresetFileWithAShortOne)
{
    // The limits come from the factory file's length: for a 5000-byte file, a limit of 4999 makes
    // the write fail on its last byte and must leave the user's text, while 5000 lets the whole
    // file through.
    const auto fullSize = static_cast<rlim_t>(factoryFileText().size());
    struct Case
    {
        const char* name;
        rlim_t limit;
        bool replaced;
    };
    const Case cases[] = {
        { "nothing fits", 0, false },
        { "8 KiB fit", 8192, false },
        { "all but one byte fit", fullSize - 1, false },
        { "everything fits", fullSize, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the user's file, whatever the case before it left.
        ASSERT_TRUE(writeText(presetFile(), userPresets));

        runInChildProcess(
            [&c]
            {
                // Runs in the child, so the parent can take the folder snapshot below without any
                // limit.
                limitFileSize(c.limit);
                writePresetFile(makeFactoryPresets());
            });

        // The old file or the whole new one, and no temporary file left beside it.
        const std::map<std::string, std::string> expected { { "Sinewhorl.presets",
                                                              c.replaced ? factoryFileText() : userPresets } };
        // Comparing the whole folder also catches a leftover temporary, which would show up as an
        // extra entry.
        EXPECT_TRUE(snapshot(vendorFolder()) == expected) << describe(snapshot(vendorFolder()));
    }
}

TEST_F(SafeFileWriter, AFullDiskWhileReplacingAnUnusableFileLosesNothing)
{
    // Text that does not parse as presets, so loading falls back to the factory set and moves this
    // text aside.
    ASSERT_TRUE(writeText(presetFile(), "broken"));

    runInChildProcess(
        []
        {
            limitFileSize(8192);
            expectSamePresets(makeFactoryPresets(), loadPresets());
        });

    // The user's file is kept as the backup; the factory file could not be written in full, so
    // there is none, and the next editor writes it.
    const std::map<std::string, std::string> afterFullDisk { { "Sinewhorl.presets.bak", "broken" } };
    EXPECT_TRUE(snapshot(vendorFolder()) == afterFullDisk) << describe(snapshot(vendorFolder()));

    // With no limit, loading again finds no preset file and writes the factory one; the backup
    // stays as it was.
    expectSamePresets(makeFactoryPresets(), loadPresets());
    const std::map<std::string, std::string> afterNextLoad { { "Sinewhorl.presets", factoryFileText() },
                                                             { "Sinewhorl.presets.bak", "broken" } };
    EXPECT_TRUE(snapshot(vendorFolder()) == afterNextLoad) << describe(snapshot(vendorFolder()));
}

TEST_F(SafeFileWriter, AFullDiskKeepsTheSettingsFileAndTheChangeIsSavedOnceThereIsRoom)
{
    ASSERT_TRUE(writeText(settingsFile(), userSettings));

    runInChildProcess(
        [this]
        {
            // Opened before the limit is set, so only the save runs into it; the settings text is
            // far longer than 64 bytes, so the rewrite fails.
            SettingsFile settings;
            limitFileSize(64);
            settings.setSettingAndSave(themeSettingKey, 9);

            EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "9");
            const std::map<std::string, std::string> unchanged { { "Sinewhorl.settings", userSettings } };
            EXPECT_TRUE(snapshot(vendorFolder()) == unchanged) << describe(snapshot(vendorFolder()));

            liftFileSizeLimit();
            // Storing the same value is written this time: the earlier save failed, so the change
            // still counts as unsaved.
            settings.setSettingAndSave(themeSettingKey, 9);
        });

    const std::map<std::string, std::string> saved {
        { "Sinewhorl.settings", juce::String(userSettings).replace("val=\"3\"", "val=\"9\"").toStdString() }
    };
    EXPECT_TRUE(snapshot(vendorFolder()) == saved) << describe(snapshot(vendorFolder()));
}

// A user who made the file private keeps it private: the new file takes the old one's permissions.
TEST_F(SafeFileWriter, TheNewFileKeepsTheOldOnesPermissions)
{
    ASSERT_TRUE(writeText(presetFile(), userPresets));
    const auto path = presetFile().getFullPathName().toStdString();
    // Mode 0600, which the replacement has to copy from the old file rather than take from its own
    // creation.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    writePresetFile(makeFactoryPresets());

    EXPECT_EQ(asString(readBytes(presetFile())), factoryFileText());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Writers that were killed leave their temporary files behind. Those are recognised by their
// names and cleared once no writer can still be using them; everything else stays.
TEST_F(SafeFileWriter, StaleTemporariesAreClearedAndNothingElse)
{
    const auto anHourAgo = juce::RelativeTime::hours(1);
    struct Planted
    {
        const char* name;
        bool stale;
    };
    // Stale entries are aged an hour and the rest stay freshly written. Only names in an action's
    // cleared list may disappear, so most entries are near misses that must survive: a short or
    // upper-case hex part, no leading dot, an extra suffix, another base name, or earlier-style
    // names with nothing or non-hex text after the prefix.
    const Planted planted[] = {
        { ".Sinewhorl.presets.0123456789abcdef.tmp", true },
        { ".Sinewhorl.settings.0123456789abcdef.tmp", true },
        { ".Sinewhorl.presets.fedcba9876543210.tmp", false }, // a live writer's, just made
        { ".Sinewhorl.presets.0123.tmp", true },
        { ".Sinewhorl.presets.0123456789ABCDEF.tmp", true },
        { "Sinewhorl.presets.0123456789abcdef.tmp", true },
        { ".Sinewhorl.presets.0123456789abcdef.tmp.keep", true },
        { ".Other.presets.0123456789abcdef.tmp", true },
        { "Sinewhorl_temp1a2b3c4d.presets", true }, // left by earlier builds
        { "Sinewhorl_temp9f.settings", true },
        { "Sinewhorl_temp7e.presets", false }, // another writer of an earlier build, still writing
        { "Sinewhorl_temp.presets", true },
        { "Sinewhorl_tempnotes.presets", true },
    };
    const char* const presetTemporary = ".Sinewhorl.presets.0123456789abcdef.tmp";
    const char* const settingsTemporary = ".Sinewhorl.settings.0123456789abcdef.tmp";
    // Named exactly like stale temporaries but made as a directory and a symbolic link, which must
    // stay in place.
    const char* const directoryLookAlike = ".Sinewhorl.presets.1111111111111111.tmp";
    const char* const linkLookAlike = ".Sinewhorl.presets.2222222222222222.tmp";

    struct Action
    {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> cleared;
    };
    const char* const earlierPresetTemporary = "Sinewhorl_temp1a2b3c4d.presets";
    const char* const earlierSettingsTemporary = "Sinewhorl_temp9f.settings";
    // Each action clears only the stale temporaries of the file it touches; loading clears them
    // even though it writes nothing.
    const Action actions[] = {
        { "writing the preset file",
          [] { writePresetFile(makeFactoryPresets()); },
          { presetTemporary, earlierPresetTemporary } },
        { "loading a good preset file, which writes nothing",
          [] { EXPECT_EQ(loadPresets().size(), 1u); },
          { presetTemporary, earlierPresetTemporary } },
        { "opening the settings", [] { SettingsFile settings; }, { settingsTemporary, earlierSettingsTemporary } },
    };

    int index = 0;

    for (const auto& action : actions)
    {
        SCOPED_TRACE(action.name);
        // A fresh configuration home for each action, so one action's cleanup cannot hide what the
        // next would do.
        const auto caseHome = root.getChildFile("case" + juce::String(++index));
        xdgConfigHome.set(caseHome.getFullPathName());
        const auto folder = caseHome.getChildFile("Velkor Audio");
        ASSERT_TRUE(writeText(folder.getChildFile("Sinewhorl.presets"), userPresets));
        ASSERT_TRUE(writeText(folder.getChildFile("notes.txt"), "the user's notes"));

        for (const auto& p : planted)
        {
            ASSERT_TRUE(writeText(folder.getChildFile(p.name), "left over"));
            if (p.stale)
                setAge(folder.getChildFile(p.name), anHourAgo);
        }

        ASSERT_TRUE(folder.getChildFile(directoryLookAlike).createDirectory());
        setAge(folder.getChildFile(directoryLookAlike), anHourAgo);
        fs::create_symlink("notes.txt", folder.getChildFile(linkLookAlike).getFullPathName().toStdString());
        // Ages the link's target, so a check that followed the link would see a stale file; the
        // link must stay all the same.
        setAge(folder.getChildFile("notes.txt"), anHourAgo);

        // Taken after planting and before the action, so expected holds everything present minus
        // the names the action should clear.
        auto expected = snapshot(folder);
        for (const auto& name : action.cleared)
            expected.erase(name);
        action.run();

        auto after = snapshot(folder);
        // Dropped from both sides because writing replaces the preset file's contents; only the
        // other entries are compared.
        after.erase("Sinewhorl.presets");
        expected.erase("Sinewhorl.presets");
        EXPECT_TRUE(after == expected) << describe(after);
    }
}

// Many writers at once, as when several hosts open their first editor together: a reader only
// ever finds one complete file, and no writer's temporary file is left.
TEST_F(SafeFileWriter, ConcurrentWritersAlwaysLeaveOneCompleteFile)
{
    constexpr int writerCount = 8;
    constexpr int writesEach = 25;

    // Each writer's presets carry its own description, so all eight documents differ and any text
    // a reader gets can be matched against exactly one complete document.
    std::vector<std::vector<FactoryPreset>> sets;
    std::vector<std::string> documents;
    for (int writer = 0; writer < writerCount; ++writer)
    {
        auto presets = makeFactoryPresets();
        for (auto& preset : presets)
            preset.description = "writer " + juce::String(writer);
        sets.push_back(presets);
        documents.push_back(makePresetDocument(presets)->toString().toStdString());
    }

    // A complete file exists before any writer starts, so early reads cannot find the path empty
    // and count as incomplete.
    writePresetFile(sets.front());
    ASSERT_EQ(asString(readBytes(presetFile())), documents.front());

    std::vector<pid_t> writers;
    for (const auto& presets : sets)
        writers.push_back(startChildProcess(
            [&presets]
            {
                for (int i = 0; i < writesEach; ++i)
                    writePresetFile(presets);
            }));

    int reads = 0;
    int incomplete = 0;

    // Polls for as long as any writer runs; each read must equal one of the documents byte for
    // byte.
    while (std::any_of(writers.begin(), writers.end(), isRunning))
    {
        const auto text = asString(readBytes(presetFile()));
        incomplete += std::find(documents.begin(), documents.end(), text) == documents.end() ? 1 : 0;
        ++reads;
    }

    for (const auto writer : writers)
        expectChildSucceeded(writer);

    EXPECT_EQ(incomplete, 0) << "of " << reads << " reads";
    const auto entries = snapshot(vendorFolder());
    // A single entry means one complete file and no temporary left from any of the 8 × 25 = 200
    // writes.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(std::find(documents.begin(), documents.end(), entries.begin()->second), documents.end());
}
