#include "UntrustedFile.h"

#include "UserFolder.h"

FileReadResult readUntrustedFile(const juce::File& file, juce::int64 maximumSize)
{
    if (!file.exists() && !file.isSymbolicLink())
        return { FileReadStatus::missing, {} };

    if (!userfolder::isPlainFile(file))
        return { FileReadStatus::notAFile, {} };

    if (file.getSize() > maximumSize)
        return { FileReadStatus::tooLarge, {} };

    juce::FileInputStream input(file);

    if (!input.openedOk())
        return { FileReadStatus::unreadable, {} };

    // The size may have changed since it was asked for: read at most one byte beyond the limit.
    juce::MemoryBlock bytes;
    const auto count = input.readIntoMemoryBlock(bytes, static_cast<juce::pointer_sized_int>(maximumSize + 1));

    if (input.getStatus().failed())
        return { FileReadStatus::unreadable, {} };

    if (static_cast<juce::int64>(count) > maximumSize)
        return { FileReadStatus::tooLarge, {} };

    return { FileReadStatus::read, std::move(bytes) };
}
