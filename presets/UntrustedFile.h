#pragma once

#include "untrusted/InputSize.h"

#include <juce_core/juce_core.h>

enum class FileReadStatus
{
    missing,    // nothing at the path
    notAFile,   // a directory, FIFO, device, socket or dangling link: never opened, never replaced
    tooLarge,   // a plain file above the size limit, left unread
    unreadable, // a plain file that could not be opened or read
    read        // `bytes` holds the whole file
};

struct FileReadResult
{
    FileReadStatus status;
    juce::MemoryBlock bytes;
};

// Reads a small file whose content cannot be trusted, refusing anything that is not a plain file
// or that is larger than `maximumSize` bytes.
FileReadResult readUntrustedFile(const juce::File& file, juce::int64 maximumSize = maximumConfigurationFileSize);
