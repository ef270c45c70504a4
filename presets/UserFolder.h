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
} // namespace userfolder
