/*
 * Moves a file to the first free backup name beside it, trying ".bak", then ".bak2" up to
 * ".bak100". It gives up on a read-only file, when all hundred names are taken, or on any failed
 * move that was not lost to another writer taking that name.
 */
#include "MoveAside.h"

#include "UserFolder.h"

namespace
{
constexpr int maximumBackups = 100;

juce::File backupCandidate(const juce::File& file, int index)
{
    // Index 1 gives "name.bak" and index 3 gives "name.bak3"; there is never a ".bak1".
    const auto suffix = index == 1 ? juce::String(".bak") : ".bak" + juce::String(index);
    return file.getSiblingFile(file.getFileName() + suffix);
}

bool isTaken(const juce::File& path)
{
    // A link that leads nowhere does not exist but still occupies the name, so it counts as taken.
    return path.exists() || path.isSymbolicLink();
}
} // namespace

std::optional<juce::File> moveAside(const juce::File& file)
{
    if (userfolder::isReadOnly(file))
        return std::nullopt;

    for (int index = 1; index <= maximumBackups; ++index)
    {
        const auto candidate = backupCandidate(file, index);

        if (isTaken(candidate))
            continue;

        if (userfolder::moveWithoutReplacing(file, candidate))
            return candidate;

        // Another writer may have taken this name in the meantime; any other failure is final.
        if (!isTaken(candidate))
            return std::nullopt;
    }

    return std::nullopt;
}
