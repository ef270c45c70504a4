#include "PresetFile.h"

#include "MoveAside.h"
#include "PresetDocument.h"
#include "UntrustedFile.h"
#include "UntrustedXml.h"
#include "VendorFolder.h"

namespace
{
void writePresetsTo(const juce::File& file, const std::vector<FactoryPreset>& presets)
{
    // writeTo(File) writes a temporary file beside the target and renames it over the target.
    // A failed write leaves no file; the next editor tries again.
    makePresetDocument(presets)->writeTo(file, juce::XmlElement::TextFormat());
}

std::vector<FactoryPreset> writeAndReturnFactorySet(const juce::File& file)
{
    writePresetsTo(file, makeFactoryPresets());
    return makeFactoryPresets();
}

std::vector<FactoryPreset> replaceUnusableFile(const juce::File& file)
{
    if (moveAside(file))
        return writeAndReturnFactorySet(file);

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
