// Bytes of the settings file, opened as an editor opens it: the file is admitted and then read by
// the framework's own properties file, or moved aside; a save follows, at which the framework
// parses every stored value that looks like markup again.

#include "FuzzSupport.h"

#include "presets/SettingsFile.h"
#include "presets/SharedSettings.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
juce::File vendorFolder;

void writeFile(const juce::File& file, const uint8_t* data, size_t size)
{
    if (auto* stream = std::fopen(file.getFullPathName().toRawUTF8(), "wb"))
    {
        std::fwrite(data, 1, size, stream);
        std::fclose(stream);
    }
}
// Saving leaves the framework's lock file, named after the settings file, in a folder all users
// share.
void removeFolderAndLock()
{
    const auto settingsFile = vendorFolder.getChildFile("Sinewhorl.settings");

    for (const char* lockFolder : { "/var/tmp", "/tmp" })
        juce::File(lockFolder).getChildFile(settingsLockName(settingsFile)).deleteFile();

    vendorFolder.getParentDirectory().deleteRecursively();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A configuration folder of this process's own, so runs in parallel never meet; in memory where
    // there is a memory file system, since every save flushes to the disk.
    const juce::File memoryFolder("/dev/shm");
    const auto base =
        memoryFolder.isDirectory() ? memoryFolder : juce::File::getSpecialLocation(juce::File::tempDirectory);
    const auto home = base.getChildFile("sinewhorl-settings-fuzz-" + juce::String(static_cast<int>(getpid())));
    setenv("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
    vendorFolder = home.getChildFile("Velkor Audio");
    std::atexit(removeFolderAndLock);
    initialiseFrameworkOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vendorFolder.deleteRecursively();
    vendorFolder.createDirectory();
    writeFile(vendorFolder.getChildFile("Sinewhorl.settings"), data, size);

    {
        SettingsFile settings;
        settings.getSetting("theme");
        settings.setSettingAndSave("fuzz", juce::String(static_cast<int>(size)));
    }

    return 0;
}
