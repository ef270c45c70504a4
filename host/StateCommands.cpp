/*
 * Saves a hosted plug-in's state to a file after applying settings, or restores it from a file and
 * prints the parameter values that result. Both commands load the plug-in and prepare it at a
 * fixed rate and block size before touching its state. They return 0 on success and 1 when
 * loading, settings, or file reading or writing fails.
 */
#include "CommandSupport.h"

#include <ostream>

namespace
{
// Some formats (JUCE's LV2 host among them) forget values set before preparation, so the
// state commands prepare as a host would before touching parameters.
constexpr double stateSampleRate = 48000.0;
// Any fixed size works here, since no audio is processed.
constexpr int stateBlockSize = 512;
} // namespace

int runStateSave(const StateSaveRequest& request, std::ostream& out, std::ostream& err)
{
    auto plugin = loadForCommand(request.plugin, err);
    if (plugin == nullptr)
        return 1;
    // Preparing comes before the settings so they survive formats that reset values when prepared.
    plugin->prepare(stateSampleRate, stateBlockSize);
    if (!applySettings(*plugin, request.settings, out, err))
        return 1;

    const auto state = plugin->getPluginState();
    // The file is replaced by exactly the state's bytes; a write failure leaves the command with
    // status 1.
    if (!request.output.replaceWithData(state.getData(), state.getSize()))
    {
        err << "error: cannot write " << request.output.getFullPathName() << "\n";
        return 1;
    }
    out << "wrote " << static_cast<juce::int64>(state.getSize()) << " bytes of plug-in state to "
        << request.output.getFullPathName() << "\n";
    return 0;
}

int runStateLoad(const StateLoadRequest& request, std::ostream& out, std::ostream& err)
{
    auto plugin = loadForCommand(request.plugin, err);
    if (plugin == nullptr)
        return 1;

    juce::MemoryBlock state;
    // The file is read whole into memory before the plug-in is prepared.
    if (!request.state.loadFileAsData(state))
    {
        err << "error: cannot read " << request.state.getFullPathName() << "\n";
        return 1;
    }
    plugin->prepare(stateSampleRate, stateBlockSize);
    // Restoring after preparing means the restored values are not reset by preparation.
    plugin->setPluginState(state.getData(), state.getSize());
    out << "restored " << static_cast<juce::int64>(state.getSize()) << " bytes from " << request.state.getFullPathName()
        << "\n";
    // Printing the values shows what the restored state actually set.
    printParameterValues(*plugin, out);
    return 0;
}
