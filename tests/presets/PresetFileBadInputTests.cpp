/*
 * Drives loadPresets against broken, hostile or unusual configuration folders and checks both the
 * presets it returns and what is on disk afterwards. Each BadInput sets up one situation in a
 * configuration home of its own, and expectOutcome snapshots that home before and after loading
 * and allows only the change its Outcome names. Unusable files must be renamed to a backup and
 * replaced by the factory file. Where that move is impossible or unsafe, the folder must stay
 * exactly as it was. Readable files must be read and never rewritten. Separate tests cover a FIFO,
 * a read-only folder, an unreadable file and a folder that cannot be created.
 */
#include "ConfigFolderFixture.h"

#include "presets/PresetFile.h"
#include "presets/UntrustedFile.h"
#include "untrusted/UntrustedXml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// What the user should see afterwards. Whatever happens, nothing that was on disk is lost.
enum class Outcome
{
    factoryWritten,        // nothing usable was there: factory set returned and written
    movedAsideThenWritten, // the old file kept as a backup, then the factory set written
    diskUntouched,         // factory set in memory; the folder exactly as it was
    readFromFile           // the file's own presets; the file unchanged
};

struct Situation
{
    // The folder that holds the preset file.
    juce::File vendor;
    // The preset file path inside vendor.
    juce::File file;
};

struct BadInput
{
    const char* name;
    std::function<void(const Situation&)> setup;
    Outcome outcome;
    // The name the backup must have; it is used only for movedAsideThenWritten.
    const char* backupName = "Sinewhorl.presets.bak";
    // Extra checks on the returned presets, called only for readFromFile, so other rows leave it
    // empty.
    std::function<void(const std::vector<FactoryPreset>&)> checkPresets = {};
};

std::string factoryFileText()
{
    // The expected factory file, which every written preset file must equal byte for byte.
    return asString(readBytes(testDataFile("factory-presets.expected.xml")));
}

void write(const Situation& s, const std::string& text)
{
    // ASSERT returns only from this helper, so a failed write is reported while the setup lambda
    // carries on.
    ASSERT_TRUE(writeText(s.file, text));
}

std::string presetDocument(const std::string& presets)
{
    // The same declaration and root as the written factory file, wrapped around the given inner
    // XML.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SinewhorlPresets version=\"1.0\">" + presets +
           "</SinewhorlPresets>\r\n";
}

// A file holding algorithm 2's preset 4, padded with white space to the size limit plus `excess`.
void writeOneIdPresetOfSize(const Situation& s, size_t excess)
{
    const auto text = presetDocument("<Algorithm id=\"2\"><Preset id=\"4\"/></Algorithm>");
    // The padding is the size limit minus the document's length plus excess. Excess 0 makes a file
    // of exactly the limit; excess 1 makes one byte more.
    write(s, text + std::string(static_cast<size_t>(maximumConfigurationFileSize) - text.size() + excess, ' '));
}

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

const FactoryPreset& only(const std::vector<FactoryPreset>& presets)
{
    // Returned when the vector is empty, so checks that follow a failed size expectation read
    // default values instead of a missing element.
    static const FactoryPreset none {};
    EXPECT_EQ(presets.size(), 1u);
    return presets.empty() ? none : presets.front();
}

std::vector<BadInput> badInputs()
{
    // Rows run in order, each in a fresh configuration home; the name only labels the trace.
    return {
        { "missing folder", [](const Situation&) {}, Outcome::factoryWritten },
        { "missing file", [](const Situation& s) { s.vendor.createDirectory(); }, Outcome::factoryWritten },
        { "empty file", [](const Situation& s) { write(s, ""); }, Outcome::movedAsideThenWritten },
        { "truncated file", [](const Situation& s) { write(s, factoryFileText().substr(0, 5000)); },
          Outcome::movedAsideThenWritten },
        { "malformed file", [](const Situation& s) { write(s, "<SinewhorlPresets><Algorithm id=\"1\"></Preset"); },
          Outcome::movedAsideThenWritten },
        { "text that is no XML", [](const Situation& s) { write(s, "my presets: kappa 0.5, gamma 0.2"); },
          Outcome::movedAsideThenWritten },
        { "other root", [](const Situation& s) { write(s, "<PROPERTIES><VALUE name=\"a\" val=\"b\"/></PROPERTIES>"); },
          Outcome::movedAsideThenWritten },
        { "not UTF-8", [](const Situation& s) { write(s, presetDocument("<Algorithm id=\"1\" type=\"\xE9\"/>")); },
          Outcome::movedAsideThenWritten },
        { "file above the size limit",
          [](const Situation& s) {
              // A comment body as long as the limit, so with the declaration, root and comment
              // markers the file exceeds it.
              write(s, presetDocument("<!--" + std::string(static_cast<size_t>(maximumConfigurationFileSize), '-') +
                                      "-->"));
          },
          Outcome::movedAsideThenWritten },
        { "sparse gigabyte file",
          [](const Situation& s)
          {
              write(s, "<SinewhorlPresets>");
              // Grows the file to 2^30 bytes after a valid-looking start; it must be moved aside,
              // not read as presets.
              fs::resize_file(s.file.getFullPathName().toStdString(), 1u << 30);
          },
          Outcome::movedAsideThenWritten },
        { "deep nesting",
          [](const Situation& s) { write(s, presetDocument(repeated("<a>", 500000) + repeated("</a>", 500000))); },
          Outcome::movedAsideThenWritten },
        { "DOCTYPE with an external entity",
          [](const Situation& s)
          {
              // The entity names a real file next to the vendor folder. The whole document must be
              // moved aside, and the snapshot check keeps secret.txt unchanged.
              const auto secret = s.vendor.getSiblingFile("secret.txt");
              ASSERT_TRUE(writeText(secret, "SECRET"));
              write(s, "<?xml version=\"1.0\"?><!DOCTYPE SinewhorlPresets [<!ENTITY x SYSTEM \"" +
                           secret.getFullPathName().toStdString() +
                           "\">]><SinewhorlPresets><Algorithm id=\"1\"><Preset id=\"1\" "
                           "description=\"&x;\"/></Algorithm></SinewhorlPresets>");
          },
          Outcome::movedAsideThenWritten },
        // Reproducers of faults in the framework's parser: a hang, and quadratic time.
        { "processing instruction followed by text",
          [](const Situation& s) { write(s, "<SinewhorlPresets><?x?>a</SinewhorlPresets>"); },
          Outcome::movedAsideThenWritten },
        { "a quarter of a million references in one description",
          [](const Situation& s)
          {
              // 250,000 character references in one attribute; the file is expected to be moved
              // aside.
              write(s, presetDocument("<Algorithm id=\"1\"><Preset description=\"" + repeated("&lt;", 250000) +
                                      "\"/></Algorithm>"));
          },
          Outcome::movedAsideThenWritten },
        { "file of exactly the size limit", [](const Situation& s) { writeOneIdPresetOfSize(s, 0); },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              EXPECT_EQ(only(p).algorithm, 2);
              EXPECT_EQ(only(p).presetNumber, 4);
          } },
        { "file one byte above the size limit", [](const Situation& s) { writeOneIdPresetOfSize(s, 1); },
          Outcome::movedAsideThenWritten },
        { "earlier backups are kept",
          [](const Situation& s)
          {
              // .bak and .bak2 are taken, so the backup must go to .bak3 and both earlier backups
              // must stay unchanged.
              write(s, "broken");
              ASSERT_TRUE(writeText(s.vendor.getChildFile("Sinewhorl.presets.bak"), "first backup"));
              ASSERT_TRUE(writeText(s.vendor.getChildFile("Sinewhorl.presets.bak2"), "second backup"));
          },
          Outcome::movedAsideThenWritten, "Sinewhorl.presets.bak3" },
        { "no backup name left",
          [](const Situation& s)
          {
              write(s, "broken");
              ASSERT_TRUE(writeText(s.vendor.getChildFile("Sinewhorl.presets.bak"), "1"));
              // With .bak and .bak2 to .bak100 all taken, no backup name is free, so the broken
              // file stays put and only the factory set in memory is returned.
              for (int i = 2; i <= 100; ++i)
                  ASSERT_TRUE(writeText(s.vendor.getChildFile("Sinewhorl.presets.bak" + juce::String(i)), "n"));
          },
          Outcome::diskUntouched },
        { "directory in place of the file",
          [](const Situation& s)
          {
              // A folder with content at the file's path must be neither moved nor replaced.
              ASSERT_TRUE(s.file.createDirectory());
              ASSERT_TRUE(s.file.getChildFile("inside.txt").replaceWithText("keep"));
          },
          Outcome::diskUntouched },
        { "empty directory in place of the file", [](const Situation& s) { ASSERT_TRUE(s.file.createDirectory()); },
          Outcome::diskUntouched },
        { "dangling link in place of the file",
          [](const Situation& s)
          {
              s.vendor.createDirectory();
              // A link to a target that does not exist; the link itself must stay in place.
              fs::create_symlink("nowhere", s.file.getFullPathName().toStdString());
          },
          Outcome::diskUntouched },
        { "plain file in place of the folder",
          [](const Situation& s) { ASSERT_TRUE(writeText(s.vendor, "not a folder")); }, Outcome::diskUntouched },
        { "root tag in other case",
          [](const Situation& s)
          {
              // Root, group and preset names in other letter cases are accepted, and the file is
              // left as written.
              write(s, "<sinewhorlpresets><ALGORITHM id=\"2\"><preset id=\"3\" kappa=\"0.25\"/></ALGORITHM>"
                       "</sinewhorlpresets>");
          },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              EXPECT_EQ(only(p).algorithm, 2);
              EXPECT_EQ(only(p).presetNumber, 3);
              EXPECT_EQ(only(p).kappa, 0.25);
          } },
        { "UTF-8 byte-order mark", [](const Situation& s) { write(s, "\xEF\xBB\xBF" + factoryFileText()); },
          Outcome::readFromFile, "", [](const std::vector<FactoryPreset>& p) { EXPECT_EQ(p.size(), 64u); } },
        { "non-numeric and non-finite values",
          [](const Situation& s)
          {
              // Each value ends up by its rule. Text without a number reads as 0: id and kappa
              // stay 0, and trim rises to 0.1. Non-finite values go to the midpoint: theta to 10.5
              // in [1, 20], release to 200, and attack, since 1e400 is beyond the double range, to
              // 120.
              write(s, presetDocument("<Algorithm id=\"1\"><Preset id=\"x\" kappa=\"many\" theta=\"nan\" "
                                      "release=\"-inf\" attack=\"1e400\" trim=\"\" /></Algorithm>"));
          },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              EXPECT_EQ(only(p).presetNumber, 0);
              EXPECT_EQ(only(p).kappa, 0.0);
              EXPECT_EQ(only(p).theta, 10.5);
              EXPECT_EQ(only(p).release, 200.0);
              EXPECT_EQ(only(p).attack, 120.0);
              EXPECT_EQ(only(p).trim, 0.1);
          } },
        { "unknown algorithm ids and duplicate presets",
          [](const Situation& s)
          {
              // "abc" as an algorithm id reads as 0; the unknown id 9 and both same-numbered
              // presets are kept in document order.
              write(s, presetDocument("<Algorithm id=\"9\"><Preset id=\"1\" description=\"a\"/></Algorithm>"
                                      "<Algorithm id=\"abc\"><Preset id=\"1\" description=\"b\"/>"
                                      "<Preset id=\"1\" description=\"c\"/></Algorithm>"));
          },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              ASSERT_EQ(p.size(), 3u);
              EXPECT_EQ(p[0].algorithm, 9);
              EXPECT_EQ(p[1].algorithm, 0);
              EXPECT_EQ(p[1].description, "b");
              EXPECT_EQ(p[2].description, "c");
          } },
        { "names in another script, a signed id and an overlong exponent",
          [](const Situation& s)
          {
              // An element and attributes with non-ASCII names are ignored without spoiling the
              // rest. "+3" and "+7" read as 3 and 7, and the overlong exponent sends kappa to its
              // midpoint of 0.5.
              write(s, presetDocument("<\xC3\x9C"
                                      "ber/><Algorithm id=\"+3\" \xC3\xBC"
                                      "ber=\"x\"><Preset id=\"+7\" "
                                      "kappa=\"1e3098888888888\" gamma=\"0.25\" \xC3\xBC"
                                      "ber=\"y\"/></Algorithm>"));
          },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              EXPECT_EQ(only(p).algorithm, 3);
              EXPECT_EQ(only(p).presetNumber, 7);
              EXPECT_EQ(only(p).kappa, 0.5);
              EXPECT_EQ(only(p).gamma, 0.25);
          } },
        { "descriptions of 30 and 31 characters",
          [](const Situation& s)
          {
              // The second description, one character longer, is cut down to the first.
              write(s, presetDocument("<Algorithm id=\"1\"><Preset description=\"123456789012345678901234567890\"/>"
                                      "<Preset description=\"1234567890123456789012345678901\"/></Algorithm>"));
          },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              ASSERT_EQ(p.size(), 2u);
              EXPECT_EQ(p[0].description, "123456789012345678901234567890");
              EXPECT_EQ(p[1].description, "123456789012345678901234567890");
          } },
        { "non-ASCII text",
          [](const Situation& s)
          {
              // The character reference becomes a single character, so nine characters come before
              // the run of repeated three-byte characters and 21 of those complete the 30 kept;
              // the last two are dropped.
              write(s, presetDocument("<Algorithm id=\"1\"><Preset description=\"Gr\xC3\xBCn &#x97F3; "
                                      "\xF0\x9F\x8E\xB5 \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
                                      "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2"
                                      "\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82"
                                      "\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\"/>"
                                      "</Algorithm>"));
          },
          Outcome::readFromFile, "",
          [](const std::vector<FactoryPreset>& p)
          {
              const auto expected = juce::String::fromUTF8("Gr\xC3\xBCn \xE9\x9F\xB3 \xF0\x9F\x8E\xB5 ") +
                                    juce::String::repeatedString(juce::String::fromUTF8("\xE2\x82\xAC"), 21);
              EXPECT_EQ(only(p).description, expected);
              EXPECT_EQ(only(p).description.length(), 30);
          } },
    };
}

void expectOutcome(const BadInput& input, const juce::File& caseHome)
{
    // Each case's vendor folder and file sit inside its own configuration home.
    const Situation situation { caseHome.getChildFile("Velkor Audio"),
                                caseHome.getChildFile("Velkor Audio/Sinewhorl.presets") };
    const std::string presetPath = "Velkor Audio/Sinewhorl.presets";

    input.setup(situation);
    const auto before = snapshot(caseHome);
    // The original file's content, or empty when setup left nothing at that path.
    const auto original = before.count(presetPath) != 0 ? before.at(presetPath) : std::string();

    const auto presets = loadPresets();
    // A copy the branches can modify, removing allowed changes before comparing with the earlier
    // snapshot.
    auto after = snapshot(caseHome);

    switch (input.outcome)
    {
        // After removing the preset file and the folder entry nothing may remain, so no backup or
        // temporary file was made.
        case Outcome::factoryWritten:
            expectSamePresets(makeFactoryPresets(), presets);
            EXPECT_EQ(after[presetPath], factoryFileText());
            after.erase(presetPath);
            after.erase("Velkor Audio");
            EXPECT_TRUE(after.empty()) << "more files than the preset file";
            break;

        case Outcome::movedAsideThenWritten:
        {
            expectSamePresets(makeFactoryPresets(), presets);
            EXPECT_EQ(after[presetPath], factoryFileText());
            const auto backup = std::string("Velkor Audio/") + input.backupName;
            ASSERT_EQ(after.count(backup), 1u);
            // The backup must hold the old content byte for byte.
            EXPECT_TRUE(after[backup] == original) << "backup differs from the original file";

            // Apart from the new file and the backup, everything is as it was.
            after.erase(backup);
            // Putting the original back and dropping the backup must reproduce the earlier
            // snapshot, so no other entry appeared, vanished or changed.
            after[presetPath] = original;
            EXPECT_TRUE(after == before);
            break;
        }

        case Outcome::diskUntouched:
            expectSamePresets(makeFactoryPresets(), presets);
            // Nothing may differ, including directories, links and the files inside them.
            EXPECT_TRUE(after == before);
            break;

        case Outcome::readFromFile:
            // The row's own checks on the presets; the file must stay exactly as it was.
            input.checkPresets(presets);
            EXPECT_TRUE(after == before);
            break;
    }
}
} // namespace

using PresetFileBadInput = ConfigFolderTest;

TEST_F(PresetFileBadInput, EveryCaseGivesUsablePresetsAndLosesNothing)
{
    int index = 0;

    for (const auto& input : badInputs())
    {
        SCOPED_TRACE(input.name);
        // Each case gets a separate home, named case1, case2 and so on, and the configuration home
        // is pointed there, so cases never see each other's files.
        const auto caseHome = root.getChildFile("case" + juce::String(++index));
        xdgConfigHome.set(caseHome.getFullPathName());
        expectOutcome(input, caseHome);
    }
}

TEST_F(PresetFileBadInput, FifoInPlaceOfTheFileIsNeverOpened)
{
    ASSERT_TRUE(vendorFolder().createDirectory());
    const auto path = presetFile().getFullPathName().toStdString();
    // A named pipe at the preset path: opening it for reading would block until a writer appears.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    // Loading runs on another thread, so a blocked open shows up as a timeout instead of a stuck
    // test.
    auto loading = std::async(std::launch::async, [] { return loadPresets(); });

    if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
    {
        // Release the blocked reader so the test can end.
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
        FAIL() << "loadPresets blocked on the FIFO";
    }

    expectSamePresets(makeFactoryPresets(), loading.get());
    struct stat info
    {
    };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The FIFO must still be at its path rather than renamed, and no backup may exist.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(presetFile().getSiblingFile("Sinewhorl.presets.bak").exists());
}

TEST_F(PresetFileBadInput, ReadOnlyFolderKeepsTheFileAndServesTheFactorySet)
{
    ASSERT_TRUE(writeText(presetFile(), "broken"));
    // Permission bits do not bind root, so these checks only mean something without root rights.
    runWithoutRootRights(root,
                         [this]
                         {
                             // A read-only folder allows no rename and no new file, so the broken
                             // file cannot be moved aside.
                             ASSERT_EQ(chmod(vendorFolder().getFullPathName().toRawUTF8(), 0555), 0);

                             expectSamePresets(makeFactoryPresets(), loadPresets());

                             chmod(vendorFolder().getFullPathName().toRawUTF8(), 0755);
                             // The broken file is unchanged and is the folder's only entry: no
                             // backup and no temporary file.
                             EXPECT_EQ(asString(readBytes(presetFile())), "broken");
                             EXPECT_EQ(vendorFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
                         });
}

TEST_F(PresetFileBadInput, UnreadableFileIsMovedAsideNotOverwritten)
{
    ASSERT_TRUE(writeText(presetFile(), "<SinewhorlPresets/>"));
    runWithoutRootRights(root,
                         [this]
                         {
                             // Write-only: unreadable, but not one the user made read-only.
                             ASSERT_EQ(chmod(presetFile().getFullPathName().toRawUTF8(), 0200), 0);

                             // An unreadable file is unusable, so it is moved aside and the
                             // factory set is served.
                             expectSamePresets(makeFactoryPresets(), loadPresets());

                             const auto backup = presetFile().getSiblingFile("Sinewhorl.presets.bak");
                             // The rename keeps the write-only mode, so reading the backup first
                             // needs read permission.
                             chmod(backup.getFullPathName().toRawUTF8(), 0600);
                             EXPECT_EQ(asString(readBytes(backup)), "<SinewhorlPresets/>");
                         });
}

TEST_F(PresetFileBadInput, FolderThatCannotBeCreatedLeavesTheFactorySetInMemory)
{
    // No folder can be created under /proc, which forces the creation to fail.
    if (!juce::File("/proc/self").isDirectory())
        GTEST_SKIP() << "needs /proc, where no folder can be created";

    xdgConfigHome.set("/proc/sinewhorl-not-creatable");
    expectSamePresets(makeFactoryPresets(), loadPresets());
    // The failed attempt leaves nothing behind, and loading still returns the factory set.
    EXPECT_FALSE(juce::File("/proc/sinewhorl-not-creatable").exists());
}
