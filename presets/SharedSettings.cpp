#include "SharedSettings.h"

#include "MoveAside.h"
#include "SafeFileWriter.h"
#include "SettingsDocument.h"
#include "UntrustedFile.h"
#include "UserFolder.h"
#include "VendorFolder.h"

#include <optional>

namespace
{
// Another process holds the lock only while it reads and writes a small file. Should one hang
// while holding it, the editor carries on after this time and the save is retried later.
constexpr int lockTimeoutMilliseconds = 2000;

class HeldProcessLock
{
public:
    explicit HeldProcessLock(juce::InterProcessLock& lockToHold)
        : lock(lockToHold), held(lockToHold.enter(lockTimeoutMilliseconds))
    {
    }

    ~HeldProcessLock()
    {
        if (held)
            lock.exit();
    }

    bool isHeld() const { return held; }

private:
    juce::InterProcessLock& lock;
    const bool held;

    JUCE_DECLARE_NON_COPYABLE(HeldProcessLock)
};

// The framework's own reader follows DOCTYPE entities and recurses once per level, so the file is
// only ever read here, through the checks of UntrustedXml. What the file (no link) holds, with an
// unusable file moved aside (and so holding nothing); nothing when the file must be left alone.
std::optional<juce::StringPairArray> readOrSetAside(const juce::File& file)
{
    const auto contents = readUntrustedFile(file);

    switch (contents.status)
    {
        case FileReadStatus::missing: return juce::StringPairArray(false);
        case FileReadStatus::notAFile: return std::nullopt;
        case FileReadStatus::read:
            if (auto values = readSettingsDocument(contents.bytes))
                return values;
            break;
        case FileReadStatus::tooLarge:
        case FileReadStatus::unreadable: break;
    }

    if (moveAside(file))
        return juce::StringPairArray(false);

    return std::nullopt;
}
} // namespace

juce::String settingsLockName(const juce::File& settingsFile)
{
    return "Sinewhorl-settings-" + juce::String::toHexString(settingsFile.getFullPathName().hashCode64());
}

juce::File findSettingsFile()
{
    // Placed explicitly: the framework's default location on Linux is ~/<folderName>, which is not
    // the folder that holds the preset file.
    if (const auto folder = findVendorFolder())
        return folder->getChildFile("Sinewhorl.settings");

    return {};
}

SharedSettings::SharedSettings()
{
    // Through a link, the linked file is the one read and written, resolved once: after it was set
    // aside the link leads nowhere until the first save puts a new file in its place.
    const auto target = userfolder::resolveSymbolicLinks(findSettingsFile());

    if (!target || *target == juce::File())
        return;

    processLock = std::make_unique<juce::InterProcessLock>(settingsLockName(*target));

    // Reading needs no lock, as every writer replaces the file in one rename; the lock only keeps
    // an unusable file from being moved aside while another process replaces it.
    const HeldProcessLock lock(*processLock);
    removeStaleTemporaries(*target);

    if (auto stored = readOrSetAside(*target))
    {
        values = *stored;
        file = *target;
    }
}

SharedSettings::~SharedSettings()
{
    saveIfNeeded();
}

juce::String SharedSettings::getValue(const juce::String& key) const
{
    return values.getValue(key, {});
}

void SharedSettings::setValue(const juce::String& key, const juce::String& text)
{
    if (key.isEmpty())
        return;

    const int index = values.getAllKeys().indexOf(key);

    if (index >= 0 && values.getAllValues()[index] == text)
        return;

    values.set(key, text);
    unsavedKeys.addIfNotAlreadyThere(key);
}

bool SharedSettings::saveIfNeeded()
{
    if (unsavedKeys.isEmpty())
        return true;

    if (file == juce::File())
        return false;

    const HeldProcessLock lock(*processLock);

    if (!lock.isHeld())
        return false;

    auto merged = readOrSetAside(file);

    if (!merged || !file.getParentDirectory().createDirectory())
        return false;

    for (const auto& key : unsavedKeys)
        merged->set(key, values.getValue(key, {}));

    if (!replaceFileWithXml(file, *makeSettingsDocument(*merged)))
        return false;

    values = *merged;
    unsavedKeys.clear();
    return true;
}
