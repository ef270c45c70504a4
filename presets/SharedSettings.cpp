#include "SharedSettings.h"

#include "MoveAside.h"
#include "UntrustedFile.h"
#include "UntrustedXml.h"
#include "VendorFolder.h"

namespace
{
bool isSettingsDocument(const juce::MemoryBlock& bytes)
{
    const auto root = parseUntrustedXml(bytes);
    return root != nullptr && root->getTagName().equalsIgnoreCase("PROPERTIES");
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
    case FileReadStatus::missing:
        return file;
    case FileReadStatus::notAFile:
        return {};
    case FileReadStatus::read:
        if (isSettingsDocument(contents.bytes))
            return file;
        break;
    case FileReadStatus::tooLarge:
    case FileReadStatus::unreadable:
        break;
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
