#pragma once

#include "FactoryPreset.h"

// "Sinewhorl.presets" in the vendor folder, which is created when missing (the file is not).
// An empty File when there is no per-user folder: check for it before deriving other paths, since
// a child of the empty File lies at the root of the file system.
juce::File getPresetFile();

// Writes `presets` as a complete preset file in place of the file there. The new file replaces the
// old one in a single rename once it is completely on the disk, so a full disk or a crash mid-write
// leaves the old file intact. A link is written through to the file it names; a read-only file is
// never replaced. Nothing is written when there is no per-user folder; failures are not reported.
void writePresetFile(const std::vector<FactoryPreset>& presets);

// The presets the editor offers: read from the preset file with every value brought into range,
// or the factory set when the file is missing or unusable. An unusable file is first renamed to a
// backup and only then replaced by the factory set; when it is read-only or cannot be moved, or
// there is no per-user folder, or a directory or other non-file stands at the path, the factory set
// is returned and the disk is left as it is. Never fails.
std::vector<FactoryPreset> loadPresets();
