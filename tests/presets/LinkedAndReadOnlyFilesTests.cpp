/*
 * Checks that writing the preset file, replacing an unusable one and saving a setting go through
 * symbolic links to the file they lead to, and leave read-only files in place. Each case builds
 * its files under a configuration folder of its own through Place, snapshots that folder, runs the
 * action, then compares a new snapshot with the first one after applying only the case's listed
 * changes. forEachCase points XDG_CONFIG_HOME at a fresh case folder before each case and makes
 * that folder writable again afterwards.
 */
#include "ConfigFolderFixture.h"

#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"
#include "presets/ThemeSetting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;

// A small preset file that differs from the factory text, so a write through a link shows up in
// the target's snapshot entry.
const std::string userPresets = "<SinewhorlPresets><Algorithm id=\"3\"><Preset id=\"1\" description=\"Mine\" "
                                "kappa=\"0.7\"/></Algorithm></SinewhorlPresets>";

// Stores theme 3 with themeScope global; the cases that start from this file expect getSetting to
// answer "3" before the save.
const std::string userSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                                 "  <VALUE name=\"theme\" val=\"3\"/>\r\n"
                                 "  <VALUE name=\"themeScope\" val=\"global\"/>\r\n</PROPERTIES>\r\n";

// Expected saved settings text; the themeScope line appears only with withScope, so the
// unusable-link case expects settingsWithTheme("9", false), having had no scope to keep.
std::string settingsWithTheme(const char* theme, bool withScope)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"theme\" val=\"" +
           std::string(theme) + "\"/>\r\n" + (withScope ? "  <VALUE name=\"themeScope\" val=\"global\"/>\r\n" : "") +
           "</PROPERTIES>\r\n";
}

std::string factoryFileText()
{
    // The file writePresetFile is expected to produce for the factory presets, compared byte for
    // byte through the snapshot.
    return asString(readBytes(testDataFile("factory-presets.expected.xml")));
}

// Paths below are relative to the case's configuration folder: "Velkor Audio" holds the files the
// plug-in looks for, "dotfiles" stands for wherever the user keeps the real ones.
struct Place
{
    juce::File home;

    // Resolves a path against the case folder, so "dotfiles/my.presets" becomes
    // caseHome/dotfiles/my.presets.
    juce::File operator()(const char* path) const { return home.getChildFile(path); }

    void write(const char* path, const std::string& text, bool readOnly = false) const
    {
        ASSERT_TRUE(writeText((*this)(path), text));
        if (readOnly)
        {
            // Made read-only only after writing, since the write itself would fail on a read-only
            // file.
            ASSERT_TRUE((*this)(path).setReadOnly(true));
        }
    }

    void link(const char* path, const char* target) const
    {
        (*this)(path).getParentDirectory().createDirectory();
        // The target is stored as given and need not exist, so dangling and circular links can be
        // made, and relative targets resolve from the link's own folder.
        fs::create_symlink(target, (*this)(path).getFullPathName().toStdString());
    }
};

struct Case
{
    const char* name;
    std::function<void(const Place&)> setup;
    Snapshot changes; // entries that differ afterwards; all others must be as before
};

void expectChanges(const Case& c, const juce::File& caseHome, const std::function<void()>& action)
{
    const Place place { caseHome };
    // Both folders exist before setup so links and files can go straight into them; they appear in
    // every snapshot as "<dir>".
    ASSERT_TRUE(place("Velkor Audio").createDirectory());
    ASSERT_TRUE(place("dotfiles").createDirectory());
    c.setup(place);

    // Taken after setup, so the case's own files and links are part of what must survive.
    auto expected = snapshot(caseHome);
    // Listed entries replace or add to the snapshot; an empty map means the action must leave
    // everything as it was.
    for (const auto& [path, content] : c.changes)
        expected[path] = content;

    action();

    const auto after = snapshot(caseHome);
    // Exact map equality: an unlisted backup, a missing entry or a link replaced by a file all
    // fail.
    EXPECT_TRUE(after == expected) << describe(after);
}
} // namespace

class LinkedAndReadOnlyFiles : public ConfigFolderTest
{
protected:
    // Each case in a configuration folder of its own.
    void forEachCase(const std::vector<Case>& cases, const std::function<void()>& action)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            // The counter persists across calls, so SavingASetting, which calls forEachCase once
            // per case, still gets case1, case2 and so on.
            const auto caseHome = root.getChildFile("case" + juce::String(++casesSoFar));
            xdgConfigHome.set(caseHome.getFullPathName());
            expectChanges(c, caseHome, action);
            // Read-only files a case left behind are made writable again.
            caseHome.setReadOnly(false, true);
        }
    }

    int casesSoFar = 0;
};

// A link users keep (to a file in their dotfiles, say) is written through and stays a link; a
// file made read-only is never replaced.
TEST_F(LinkedAndReadOnlyFiles, WritingThePresetFile)
{
    // In the link cases only the target changes; the link's own entry stays "<link ...>". Dangling
    // and circular links expect nothing at all: no target created, no link replaced.
    const std::vector<Case> cases = {
        { "link to a file elsewhere",
          [](const Place& p)
          {
              p.write("dotfiles/my.presets", userPresets);
              p.link("Velkor Audio/Sinewhorl.presets", "../dotfiles/my.presets");
          },
          { { "dotfiles/my.presets", factoryFileText() } } },
        { "chain of links",
          [](const Place& p)
          {
              p.write("dotfiles/my.presets", userPresets);
              p.link("Velkor Audio/Sinewhorl.presets", "chain");
              p.link("Velkor Audio/chain", "../dotfiles/my.presets");
          },
          { { "dotfiles/my.presets", factoryFileText() } } },
        { "link that leads nowhere",
          [](const Place& p) { p.link("Velkor Audio/Sinewhorl.presets", "../dotfiles/gone.presets"); },
          {} },
        { "link in a circle",
          [](const Place& p) { p.link("Velkor Audio/Sinewhorl.presets", "Sinewhorl.presets"); },
          {} },
        { "read-only file", [](const Place& p) { p.write("Velkor Audio/Sinewhorl.presets", userPresets, true); }, {} },
        { "link to a read-only file",
          [](const Place& p)
          {
              p.write("dotfiles/my.presets", userPresets, true);
              p.link("Velkor Audio/Sinewhorl.presets", "../dotfiles/my.presets");
          },
          {} },
    };

    // The return value of writePresetFile is not checked; only the files on disk are.
    forEachCase(cases, [] { writePresetFile(makeFactoryPresets()); });
}

TEST_F(LinkedAndReadOnlyFiles, ReplacingAnUnusablePresetFile)
{
    const std::vector<Case> cases = {
        { "link to an unusable file: the linked file is set aside and replaced",
          [](const Place& p)
          {
              // Not preset XML, so loading sets it aside as a backup next to the linked file, in
              // dotfiles rather than in Velkor Audio, and writes the factory text there.
              p.write("dotfiles/my.presets", "broken");
              p.link("Velkor Audio/Sinewhorl.presets", "../dotfiles/my.presets");
          },
          { { "dotfiles/my.presets", factoryFileText() }, { "dotfiles/my.presets.bak", "broken" } } },
        { "read-only unusable file: neither moved nor replaced",
          [](const Place& p) { p.write("Velkor Audio/Sinewhorl.presets", "broken", true); },
          {} },
    };

    // Both cases expect the factory presets back, whether or not the file could be replaced.
    forEachCase(cases, [] { expectSamePresets(makeFactoryPresets(), loadPresets()); });
}

TEST_F(LinkedAndReadOnlyFiles, SavingASetting)
{
    // storedTheme is what getSetting answers before the save; "" where the file is unusable.
    struct SettingsCase
    {
        Case files;
        const char* storedTheme;
    };
    const std::vector<SettingsCase> cases = {
        { { "link to a file elsewhere",
            [](const Place& p)
            {
                p.write("dotfiles/my.settings", userSettings);
                p.link("Velkor Audio/Sinewhorl.settings", "../dotfiles/my.settings");
            },
            { { "dotfiles/my.settings", settingsWithTheme("9", true) } } },
          "3" },
        { { "link to an unusable file: the linked file is set aside",
            [](const Place& p)
            {
                p.write("dotfiles/my.settings", "broken");
                p.link("Velkor Audio/Sinewhorl.settings", "../dotfiles/my.settings");
            },
            { { "dotfiles/my.settings", settingsWithTheme("9", false) }, { "dotfiles/my.settings.bak", "broken" } } },
          "" },
        { { "read-only file: read, never written",
            [](const Place& p) { p.write("Velkor Audio/Sinewhorl.settings", userSettings, true); },
            {} },
          "3" },
        { { "read-only unusable file: neither moved nor written",
            [](const Place& p) { p.write("Velkor Audio/Sinewhorl.settings", "broken", true); },
            {} },
          "" },
    };

    // Each case goes to forEachCase alone so the action can capture that case's storedTheme.
    for (const auto& c : cases)
        forEachCase({ c.files },
                    [&c]
                    {
                        SettingsFile settings;
                        EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), c.storedTheme);
                        settings.setSettingAndSave(themeSettingKey, 9);
                        // Expected to read back as "9" even where the read-only file is never
                        // written.
                        EXPECT_EQ(settings.getSetting(themeSettingKey).toString(), "9");
                    });
}
