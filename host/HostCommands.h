#pragma once

#include "TestSignals.h"

#include <juce_core/juce_core.h>

#include <iosfwd>
#include <optional>
#include <vector>

// The command-line host's commands. Each takes its parsed request, writes plain text to `out`
// and problems to `err`, and returns the process exit code. They need a JUCE initialiser alive.

struct ParameterSetting
{
    juce::String name;
    double value;
};

// "Display Name=value", split at the last '='; the value must be a number.
std::optional<ParameterSetting> parseParameterSetting(const juce::String& text);

// "512" or a sequence such as "512,64,1000", used in turn.
std::optional<std::vector<int>> parseBlockSizes(const juce::String& text);

struct InfoRequest
{
    juce::String plugin; // a VST3 bundle path or an LV2 URI
};

struct RenderRequest
{
    juce::String plugin;
    std::optional<juce::File> inputFile;
    std::optional<SignalKind> inputSignal;
    double seconds = 2.0;
    std::optional<double> sampleRate;
    std::vector<int> blockSizes { 512 };
    std::vector<ParameterSetting> settings;
    std::optional<juce::File> sideChainFile;
    std::optional<SignalKind> sideChainSignal;
    juce::File output;
};

struct StateSaveRequest
{
    juce::String plugin;
    std::vector<ParameterSetting> settings;
    juce::File output;
};

struct StateLoadRequest
{
    juce::String plugin;
    juce::File state;
};

struct EditorRequest
{
    juce::String plugin;
    double seconds = 2.0;
    std::optional<juce::File> screenshot;
    std::optional<SignalKind> signal; // played through the plug-in in real time while the window is open
};

int runInfo(const InfoRequest& request, std::ostream& out, std::ostream& err);
int runRender(const RenderRequest& request, std::ostream& out, std::ostream& err);
int runStateSave(const StateSaveRequest& request, std::ostream& out, std::ostream& err);
int runStateLoad(const StateLoadRequest& request, std::ostream& out, std::ostream& err);

// Opens the plug-in's own window as a host does (the plug-in prepared), prints its size and place
// as soon as it is on the screen, keeps it there for the request's time (playing the request's
// signal through the plug-in at 48 kHz meanwhile, if it names one), writes a screenshot of the
// whole screen if asked, and prints the latency and the parameter values the host holds once the
// window is closed.
int runEditor(const EditorRequest& request, std::ostream& out, std::ostream& err);
