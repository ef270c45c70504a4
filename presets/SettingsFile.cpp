/*
 * Forwards each handle's reads and writes to the one process-wide SharedSettings, saving right
 * after every change and again whenever a handle is destroyed.
 */
#include "SettingsFile.h"

SettingsFile::SettingsFile() = default;

SettingsFile::~SettingsFile()
{
    shared->saveIfNeeded();
}

juce::var SettingsFile::getSetting(const juce::String& key) const
{
    return juce::var(shared->getValue(key));
}

void SettingsFile::setSettingAndSave(const juce::String& key, const juce::var& value)
{
    shared->setValue(key, value.toString());
    shared->saveIfNeeded();
}

SettingsFile openSettingsFile()
{
    return SettingsFile();
}
