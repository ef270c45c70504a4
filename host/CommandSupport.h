#pragma once

#include "HostCommands.h"
#include "HostedPlugin.h"

#include <iosfwd>
#include <memory>

// Helpers the command-line commands share.

std::unique_ptr<HostedPlugin> loadForCommand(const juce::String& plugin, std::ostream& err);

// Applies each setting and prints the value the plug-in took; false if a name is unknown.
bool applySettings(HostedPlugin& plugin, const std::vector<ParameterSetting>& settings, std::ostream& out,
                   std::ostream& err);

// One line per parameter: index, display name, current value as the plug-in shows it.
void printParameterValues(HostedPlugin& plugin, std::ostream& out);

juce::String formatDecibels(double linear);
