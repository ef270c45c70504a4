#include "SettingsFile.h"

SettingsFile::SettingsFile() = default;

SettingsFile::~SettingsFile()
{
    auto& properties = shared->properties;
    const juce::ScopedLock lock(properties.getLock());

    if (properties.needsToBeSaved())
        properties.save();
}

juce::var SettingsFile::getSetting(const juce::String& key) const
{
    return juce::var(shared->properties.getValue(key, {}));
}

void SettingsFile::setSettingAndSave(const juce::String& key, const juce::var& value)
{
    auto& properties = shared->properties;
    properties.setValue(key, value);

    const juce::ScopedLock lock(properties.getLock());

    if (properties.needsToBeSaved())
        properties.save();
}

SettingsFile openSettingsFile()
{
    return SettingsFile();
}
