#pragma once

#include "SharedSettings.h"

// An editor's handle on the per-user settings. Opening one reads the file if this process has not
// read it yet; every handle of the process shares the same settings. Saving writes back only the
// keys this process changed, so settings that editors in other processes save are kept.
class SettingsFile
{
public:
    SettingsFile();

    // Saves anything still unsaved.
    ~SettingsFile();

    // The key's stored text, or an empty String when the key is absent. Never a number.
    juce::var getSetting(const juce::String& key) const;

    // Stores the value's text and writes the file at once when that changed anything (or when an
    // earlier save failed; a failed save keeps the value in memory and leaves the file as it was).
    void setSettingAndSave(const juce::String& key, const juce::var& value);

private:
    juce::SharedResourcePointer<SharedSettings> shared;

    JUCE_DECLARE_NON_COPYABLE(SettingsFile)
};

// Opens the settings for one editor.
SettingsFile openSettingsFile();
