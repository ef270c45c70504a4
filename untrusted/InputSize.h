#pragma once

#include <juce_core/juce_core.h>

// Largest configuration file read at all. The preset file we write holds 13.5 KB and the settings
// file a few hundred bytes; a file seventy times the larger is none of ours and would only cost
// memory and time on the message thread (the worst admitted document of this size reads in tens of
// milliseconds).
constexpr juce::int64 maximumConfigurationFileSize = 1024 * 1024;
