#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The few questions the preset and settings code asks the platform itself, one implementation per
// platform.
namespace userfolder
{
// The folder that holds per-user configuration (the roaming application-data folder on Windows,
// $XDG_CONFIG_HOME or ~/.config on Linux), or nothing when it cannot be found. Never a relative
// path: writing relative to the working directory would scatter files wherever the host started.
std::optional<juce::File> findConfigurationFolder();

// True for a regular file (after following symbolic links). Directories, FIFOs, devices and
// sockets are not files to read: opening a FIFO would block the message thread.
bool isPlainFile(const juce::File& file);

bool isDirectory(const juce::File& file);

// Renames `from` to `to` in the same folder, failing rather than replacing anything at `to`.
bool moveWithoutReplacing(const juce::File& from, const juce::File& to);

// The file a path finally names once every symbolic link in it is followed, so that a write can
// go to the linked file and leave the link in place. A path that is no link comes back as it is,
// existing or not; a link that leads nowhere (or in a circle) gives nothing.
std::optional<juce::File> resolveSymbolicLinks(const juce::File& file);

// True for an existing file that its owner has marked read-only, or that this process may not
// write. Such a file is the user's to keep: it is never replaced or moved aside, whatever rights
// the process has over its folder.
bool isReadOnly(const juce::File& file);

enum class NewFileResult
{
    written,   // the file holds exactly the bytes given, flushed to the disk
    nameTaken, // something already stands at the path; it was left alone
    failed     // nothing was left behind
};

// Creates a file that must not exist yet (never following a link at the path), writes all of
// `size` bytes, flushes them to the disk and closes it, checking every step. On any failure the
// partly written file is removed again.
NewFileResult writeNewFile(const juce::File& file, const void* data, size_t size);

// Renames `from` over `to` in one step, so anyone opening `to` finds either the old or the new file
// in full, and makes the rename durable. `from` takes over `to`'s permissions. Never copies.
bool replaceByRenaming(const juce::File& from, const juce::File& to);
} // namespace userfolder
