#include "SafeFileWriter.h"

#include "UserFolder.h"

#include <optional>

namespace
{
constexpr const char* temporarySuffix = ".tmp";
constexpr int temporaryIdDigits = 16;
constexpr int temporaryNameAttempts = 8;

// A writer needs milliseconds. Even a writer stalled for longer loses nothing when its temporary
// file is deleted under it: its rename then fails and the old file stays in place.
constexpr int staleTemporaryMinutes = 5;

juce::String temporaryPrefix(const juce::File& file)
{
    return "." + file.getFileName() + ".";
}

bool isTemporaryName(const juce::String& name, const juce::File& file)
{
    const auto prefix = temporaryPrefix(file);
    const int idEnd = name.length() - juce::String(temporarySuffix).length();

    return name.startsWith(prefix) && name.endsWith(temporarySuffix) && idEnd - prefix.length() == temporaryIdDigits &&
           name.substring(prefix.length(), idEnd).containsOnly("0123456789abcdef");
}

juce::File temporaryNameBeside(const juce::File& file, juce::Random& random)
{
    const auto id = juce::String::toHexString(random.nextInt64()).paddedLeft('0', temporaryIdDigits);
    return file.getSiblingFile(temporaryPrefix(file) + id + temporarySuffix);
}

// Earlier builds wrote through the framework's temporary files, named "<name>_temp<hex><extension>"
// (with a number appended when the name was taken); a writer killed then left them behind for good.
bool isEarlierTemporaryName(const juce::String& name, const juce::File& file)
{
    constexpr int longestEarlierId = 16;
    const auto prefix = file.getFileNameWithoutExtension() + "_temp";
    const auto extension = file.getFileExtension();
    const int idLength = name.length() - prefix.length() - extension.length();

    return name.startsWith(prefix) && name.endsWith(extension) && idLength > 0 && idLength <= longestEarlierId &&
           name.substring(prefix.length(), prefix.length() + idLength).containsOnly("0123456789abcdef");
}

bool isStaleTemporary(const juce::File& candidate, const juce::File& file, juce::Time now)
{
    const auto name = candidate.getFileName();
    return (isTemporaryName(name, file) || isEarlierTemporaryName(name, file)) && !candidate.isSymbolicLink() &&
           userfolder::isPlainFile(candidate) &&
           now - candidate.getLastModificationTime() > juce::RelativeTime::minutes(staleTemporaryMinutes);
}

// A fresh name each time: the names are random, and creating the file fails rather than reuse a
// name that another writer holds.
std::optional<juce::File> writeTemporaryBeside(const juce::File& file, const juce::MemoryBlock& contents)
{
    juce::Random random;

    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt)
    {
        const auto temporary = temporaryNameBeside(file, random);

        switch (userfolder::writeNewFile(temporary, contents.getData(), contents.getSize()))
        {
            case userfolder::NewFileResult::written: return temporary;
            case userfolder::NewFileResult::nameTaken: continue;
            case userfolder::NewFileResult::failed: return std::nullopt;
        }
    }

    return std::nullopt;
}

bool isReplaceable(const juce::File& target)
{
    const bool exists = target.exists() || target.isSymbolicLink();
    return !exists || (userfolder::isPlainFile(target) && !userfolder::isReadOnly(target));
}

// The size on disk is checked once more after the file is closed: a file system that took fewer
// bytes than it claimed must not get to replace a complete file.
bool holdsAllOf(const juce::File& temporary, const juce::MemoryBlock& contents)
{
    return temporary.getSize() == static_cast<juce::int64>(contents.getSize());
}
} // namespace

bool replaceFileContents(const juce::File& file, const juce::MemoryBlock& contents)
{
    const auto target = userfolder::resolveSymbolicLinks(file);

    if (!target || *target == juce::File() || !isReplaceable(*target))
        return false;

    removeStaleTemporaries(*target);
    const auto temporary = writeTemporaryBeside(*target, contents);

    if (!temporary)
        return false;

    if (holdsAllOf(*temporary, contents) && userfolder::replaceByRenaming(*temporary, *target))
        return true;

    temporary->deleteFile();
    return false;
}

bool replaceFileWithXml(const juce::File& file, const juce::XmlElement& document)
{
    juce::MemoryOutputStream text;
    document.writeTo(text, juce::XmlElement::TextFormat());
    return replaceFileContents(file, text.getMemoryBlock());
}

void removeStaleTemporaries(const juce::File& file)
{
    // A writer of a link writes beside the file it names.
    const auto target = userfolder::resolveSymbolicLinks(file);

    if (!target || *target == juce::File())
        return;

    const auto folder = target->getParentDirectory();

    if (!userfolder::isDirectory(folder))
        return;

    const auto now = juce::Time::getCurrentTime();

    // Every name is checked in full: a wildcard built from the file's name could match more.
    for (const auto& candidate : folder.findChildFiles(juce::File::findFiles, false))
        if (isStaleTemporary(candidate, *target, now))
            candidate.deleteFile();
}
