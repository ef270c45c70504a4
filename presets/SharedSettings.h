#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The settings of the whole process. Every editor's SettingsFile refers to this one object
// (through a juce::SharedResourcePointer), so a save by one editor carries every key that any
// other editor has set instead of writing back a stale copy of its own.
struct SharedSettings
{
    SharedSettings();

    juce::PropertiesFile properties;
};

// "Sinewhorl.settings" beside the preset file, or an empty File when there is no per-user folder.
juce::File findSettingsFile();

juce::PropertiesFile::Options makeSettingsOptions();
