#pragma once

#include <juce_core/juce_core.h>

// Replaces a file's contents so that, whatever happens (a full disk, a size limit, a crash or a
// kill mid-write, another process writing too), the file holds either its old contents or the new
// ones in full:
// - the bytes go to a new temporary file beside the file, are flushed to the disk and their size on
//   disk is checked; any failure deletes the temporary file and leaves the old file as it was;
// - only then is the temporary file renamed over the file in one step;
// - a symbolic link is written through: the linked file is replaced and the link stays a link;
// - a read-only file, a link that leads nowhere and anything that is not a plain file are never
//   replaced.
// Returns whether the new contents are in place.
bool replaceFileContents(const juce::File& file, const juce::MemoryBlock& contents);

// The same for an XML document, written in the framework's default text format.
bool replaceFileWithXml(const juce::File& file, const juce::XmlElement& document);

// Deletes the temporary files that writers of `file` left behind when they were killed or lost
// power. Temporary files are named ".<file name>.<16 hex digits>.tmp", beside the file (through a
// link, beside the file it names); only those that no writer has touched for several minutes are
// deleted, so a live writer's file stays.
void removeStaleTemporaries(const juce::File& file);
