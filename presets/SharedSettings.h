#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The settings of the whole process. Every editor's SettingsFile refers to this one object
// (through a juce::SharedResourcePointer), so all editors of a process see the same values.
//
// Other processes (other hosts, or a host that runs each plug-in in its own process) write the
// same file. A save therefore happens under an inter-process lock and writes back only the keys
// this process changed since its last save, on top of what the file holds at that moment; the
// other processes' keys survive. After a save the values are what the file holds.
class SharedSettings
{
public:
    // Reads the file (through a link, the linked file). One that is unusable is moved aside and the
    // settings start empty; one that cannot be moved (a read-only file), or a path that is no file
    // at all, is neither read nor written: the settings then live in memory only.
    SharedSettings();

    // Saves anything still unsaved.
    ~SharedSettings();

    // The key's stored text, or an empty text when the key is absent.
    juce::String getValue(const juce::String& key) const;

    // Stores the text; a new key or a changed text is marked for the next save. Empty keys are
    // ignored.
    void setValue(const juce::String& key, const juce::String& text);

    // Writes the changed keys, if any. Returns false when they could not be written; they stay
    // marked and the next save tries again.
    bool saveIfNeeded();

private:
    juce::File file;
    std::unique_ptr<juce::InterProcessLock> processLock;
    juce::StringPairArray values { false };
    juce::StringArray unsavedKeys;

    JUCE_DECLARE_NON_COPYABLE(SharedSettings)
};

// "Sinewhorl.settings" beside the preset file, or an empty File when there is no per-user folder.
juce::File findSettingsFile();

// The inter-process lock taken around reading and writing a settings file (the linked file, for a
// link). Named after the file, so that exactly the processes that write one file wait for each
// other. On Linux and macOS the framework keeps a lock file of this name in a folder all users
// share (/var/tmp).
juce::String settingsLockName(const juce::File& settingsFile);
