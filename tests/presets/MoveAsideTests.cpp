/*
 * Checks that moveAside renames a file to the first free backup name and never overwrites an
 * earlier backup. Each case fills some backup names with a file, folder or dangling link,
 * snapshots the folder, calls moveAside, and compares against that snapshot with only the one
 * rename applied, or none when the result is empty.
 */
#include "ConfigFolderFixture.h"

#include "presets/MoveAside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// A folder or a dangling link takes a name as much as a file does.
enum class Occupant
{
    file,
    directory,
    danglingLink
};

struct TakenName
{
    juce::String suffix;
    Occupant occupant = Occupant::file;
};

// ".bak", ".bak2" ... ".bak100": every name a backup may take.
std::vector<TakenName> everyBackupName()
{
    // ".bak" comes first and numbering starts at 2, so there is no ".bak1": 100 names in all.
    std::vector<TakenName> taken { { ".bak" } };
    for (int i = 2; i <= 100; ++i)
        taken.push_back({ ".bak" + juce::String(i) });
    return taken;
}

std::vector<TakenName> backupsUpTo(int last)
{
    auto taken = everyBackupName();
    // The first `last` names: backupsUpTo(10) gives ".bak" through ".bak10".
    taken.resize(static_cast<size_t>(last));
    return taken;
}

void occupy(const juce::File& path, Occupant occupant)
{
    switch (occupant)
    {
        // Each backup holds its own name, so overwriting one changes the snapshot.
        case Occupant::file: ASSERT_TRUE(writeText(path, "earlier backup " + path.getFileName().toStdString())); break;
        case Occupant::directory: ASSERT_TRUE(path.createDirectory()); break;
        case Occupant::danglingLink: fs::create_symlink("nowhere", path.getFullPathName().toStdString()); break;
    }
}
} // namespace

using MoveAside = ConfigFolderTest;

// Backups are numbered by the first free name, so earlier ones are never overwritten, and when
// every name is taken the file stays where it is.
TEST_F(MoveAside, TakesTheFirstFreeBackupNameAndNeverOverwritesOne)
{
    struct Case
    {
        const char* name;
        std::vector<TakenName> taken;
        const char* expectedSuffix; // nullptr: not moved
        bool readOnly = false;
    };
    // The gap case expects ".bak2": the first free name, not one past the highest taken.
    const Case cases[] = {
        { "no backup yet", {}, ".bak" },
        { "one backup", { { ".bak" } }, ".bak2" },
        { ".bak to .bak10", backupsUpTo(10), ".bak11" },
        { "a gap before later backups", { { ".bak" }, { ".bak3" } }, ".bak2" },
        { "only a later backup", { { ".bak2" } }, ".bak" },
        { "names taken by a folder and a dangling link",
          { { ".bak", Occupant::directory }, { ".bak2", Occupant::danglingLink } },
          ".bak3" },
        { ".bak to .bak99", backupsUpTo(99), ".bak100" },
        { "every name taken", everyBackupName(), nullptr },
        { "read-only file", {}, nullptr, true },
    };

    int index = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A folder per case, so one case's backups never take names in the next.
        const auto folder = root.getChildFile("case" + juce::String(++index));
        const auto file = folder.getChildFile("Sinewhorl.presets");
        ASSERT_TRUE(writeText(file, "the user's file"));

        for (const auto& taken : c.taken)
            occupy(folder.getChildFile(file.getFileName() + taken.suffix), taken.occupant);

        if (c.readOnly)
        {
            ASSERT_TRUE(file.setReadOnly(true));
        }

        auto expected = snapshot(folder);
        const auto backup = moveAside(file);

        if (c.expectedSuffix == nullptr)
        {
            EXPECT_FALSE(backup.has_value());
        }
        else
        {
            ASSERT_TRUE(backup.has_value());
            EXPECT_EQ(backup->getFileName(), file.getFileName() + c.expectedSuffix);
            // The original name disappears and the backup name holds its unchanged content.
            expected.erase(file.getFileName().toStdString());
            expected[backup->getFileName().toStdString()] = "the user's file";
        }

        // Nothing but the one rename: every earlier backup as it was.
        EXPECT_TRUE(snapshot(folder) == expected) << describe(snapshot(folder));
        // Restores write access after the read-only case.
        file.setReadOnly(false);
    }
}
