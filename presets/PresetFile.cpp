#include "PresetFile.h"

#include "MoveAside.h"
#include "PresetDocument.h"
#include "SafeFileWriter.h"
#include "UntrustedFile.h"
#include "UserFolder.h"
#include "VendorFolder.h"
#include "untrusted/UntrustedXml.h"

namespace
{
void writePresetsTo(const juce::File& file, const std::vector<FactoryPreset>& presets)
{
    // A failed write leaves the old file, or none; the next editor tries again.
    replaceFileWithXml(file, *makePresetDocument(presets));
}

std::vector<FactoryPreset> writeAndReturnFactorySet(const juce::File& file)
{
    writePresetsTo(file, makeFactoryPresets());
    return makeFactoryPresets();
}

// Through a link, the linked file is set aside and replaced, so the link keeps working.
std::vector<FactoryPreset> replaceUnusableFile(const juce::File& file)
{
    if (const auto target = userfolder::resolveSymbolicLinks(file); target && moveAside(*target))
        return writeAndReturnFactorySet(*target);

    return makeFactoryPresets();
}

std::vector<FactoryPreset> readPresetsOrReplace(const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (auto root = parseUntrustedXml(bytes); root != nullptr && isPresetDocument(*root))
        return readPresetDocument(*root);

    return replaceUnusableFile(file);
}
} // namespace

juce::File getPresetFile()
{
    const auto folder = findVendorFolder();

    if (!folder)
        return {};

    // A plain file of the folder's name is left alone: writes into it then fail harmlessly.
    if (!folder->exists() && !folder->isSymbolicLink())
        folder->createDirectory();

    return folder->getChildFile("Sinewhorl.presets");
}

void writePresetFile(const std::vector<FactoryPreset>& presets)
{
    const auto file = getPresetFile();

    if (file != juce::File())
        writePresetsTo(file, presets);
}

std::vector<FactoryPreset> loadPresets()
{
    const auto file = getPresetFile();

    if (file == juce::File())
        return makeFactoryPresets();

    // The file is rarely written again once it is good, so a killed writer's leftovers are cleared
    // on every load rather than only before the next write.
    removeStaleTemporaries(file);
    auto contents = readUntrustedFile(file);

    switch (contents.status)
    {
        case FileReadStatus::missing: return writeAndReturnFactorySet(file);
        case FileReadStatus::notAFile: return makeFactoryPresets();
        case FileReadStatus::read: return readPresetsOrReplace(file, contents.bytes);
        case FileReadStatus::tooLarge:
        case FileReadStatus::unreadable: break;
    }

    return replaceUnusableFile(file);
}
