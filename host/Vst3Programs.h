#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// A program list as a VST3 plug-in's component publishes it through IUnitInfo. JUCE's hosting
// lists programs only when the plug-in also has a program-change parameter, so this is the
// way to see what a plug-in with a single program offers.
struct Vst3ProgramList
{
    int id;
    juce::String name;
    juce::StringArray programs;
};

// Empty when the instance is not a VST3 plug-in or its component has no unit information.
std::vector<Vst3ProgramList> readVst3ProgramLists(juce::AudioPluginInstance& instance);
