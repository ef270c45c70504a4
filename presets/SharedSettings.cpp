#include "SharedSettings.h"

#include "MoveAside.h"
#include "UntrustedFile.h"
#include "UntrustedXml.h"
#include "VendorFolder.h"

namespace
{
// The framework parses every stored value that looks like markup again each time it saves, so a
// value holding deeply nested (escaped) markup would overflow the stack at the next save.
bool hasOnlySafeValues(const juce::XmlElement& root)
{
    for (const auto* value : root.getChildIterator())
    {
        const auto text = value->getStringAttribute("val");

        if (text.containsChar('<') && !isSafeToParseAsXml(text))
            return false;
    }

    return true;
}

bool isSettingsDocument(const juce::MemoryBlock& bytes)
{
    const auto root = parseUntrustedXml(bytes);
    return root != nullptr && root->getTagName().equalsIgnoreCase("PROPERTIES") && hasOnlySafeValues(*root);
}

// The framework reads the file itself, following DOCTYPE entities and recursing once per level,
// and replaces a file it cannot read at the next save. So the file is checked here first: one that
// is unsafe or unusable is moved aside and the settings start empty; one that cannot be moved, or
// a path that is no file at all, is neither read nor written.
juce::File prepareSettingsFile()
{
    const auto file = findSettingsFile();

    if (file == juce::File())
        return {};

    const auto contents = readUntrustedFile(file);

    switch (contents.status)
    {
        case FileReadStatus::missing: return file;
        case FileReadStatus::notAFile: return {};
        case FileReadStatus::read:
            if (isSettingsDocument(contents.bytes))
                return file;
            break;
        case FileReadStatus::tooLarge:
        case FileReadStatus::unreadable: break;
    }

    return moveAside(file) ? file : juce::File();
}
} // namespace

juce::File findSettingsFile()
{
    // Placed explicitly: the framework's default location on Linux is ~/<folderName>, which is not
    // the folder that holds the preset file.
    if (const auto folder = findVendorFolder())
        return folder->getChildFile("Sinewhorl.settings");

    return {};
}

juce::PropertiesFile::Options makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Sinewhorl";
    options.filenameSuffix = ".settings";
    options.folderName = "Velkor Audio";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

SharedSettings::SharedSettings() : properties(prepareSettingsFile(), makeSettingsOptions()) {}
