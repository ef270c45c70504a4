/*
 * Prints a text report on one plug-in: identity, a VST3 module inspection, buses and side-chain
 * layout probes, latency and tail, programs, then a parameter table. `runInfo` loads through
 * `loadForCommand` and calls the printers in a fixed order on the same instance, which is never
 * prepared. Layouts are only tested with `isLayoutSupported`, never applied, so the probes leave
 * the plug-in's buses as they were. The exit code is 1 when loading fails and 0 otherwise.
 */
#include "CommandSupport.h"
#include "Vst3Factory.h"
#include "Vst3Programs.h"

#include <ostream>

namespace
{
// A printed label pair with the channel sets it stands for; the main set serves as both main input
// and main output.
struct LayoutProbe
{
    const char* mainInput;
    const char* sideChain;
    juce::AudioChannelSet input;
    juce::AudioChannelSet sideChainSet;
};

void printIdentity(const HostedPlugin& plugin, std::ostream& out)
{
    const auto identity = plugin.identity();
    out << "format: " << identity.formatName << "\n"
        << "name: " << identity.name << "\n"
        << "vendor: " << identity.vendor << "\n"
        << "version: " << identity.version << "\n"
        << "category: " << identity.category << "\n"
        << "file or identifier: " << identity.fileOrIdentifier << "\n"
        << "uid: " << identity.uid << "\n";
}

void printModule(const juce::File& bundle, std::ostream& out)
{
    const auto report = inspectVst3Module(bundle);
    out << "\n[VST3 module]\n"
        << "library: " << report.library.getFullPathName() << "\n";
    // When the module could not be read, only the library path and the error are printed.
    if (!report.loaded)
    {
        out << "factory not read: " << report.error << "\n";
        return;
    }
    // Each entry point is reported as present or absent, followed by the factory description and
    // whether a second factory call gave the same answers and the same object.
    out << "exports: GetPluginFactory " << (report.exportsGetPluginFactory ? "yes" : "no") << ", ModuleEntry "
        << (report.exportsModuleEntry ? "yes" : "no") << ", ModuleExit " << (report.exportsModuleExit ? "yes" : "no")
        << ", InitDll " << (report.exportsInitDll ? "yes" : "no") << ", ExitDll "
        << (report.exportsExitDll ? "yes" : "no") << "\n"
        << describeFactory(report.factory)
        << "second GetPluginFactory call: " << (report.secondFactoryAgrees ? "same answers" : "DIFFERENT answers")
        << (report.secondFactoryIsSameObject ? ", same object" : ", new object") << "\n";
}

void printBuses(HostedPlugin& plugin, std::ostream& out)
{
    out << "\n[buses]\n";
    for (const auto& bus : plugin.buses())
        out << (bus.isInput ? "input " : "output ") << bus.index << " \"" << bus.name
            << "\": " << describeChannelSet(bus.layout) << (bus.enabled ? "" : " (off)")
            << (bus.enabledByDefault ? ", on by default" : ", off by default") << "\n";

    // Layout probes are printed only for plug-ins with a second input bus.
    if (!plugin.hasSideChain())
        return;

    const std::vector<LayoutProbe> probes {
        { "stereo", "stereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
        { "stereo", "mono", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() },
        { "stereo", "disabled", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled() },
        { "mono", "disabled", juce::AudioChannelSet::mono(), juce::AudioChannelSet::disabled() },
        { "mono", "mono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() },
    };
    out << "layouts (main input and output / side chain):\n";
    for (const auto& probe : probes)
    {
        // Main input and output get the same set, e.g. the "mono / mono" probe asks for mono in,
        // mono out and a mono side chain.
        const auto layout = makeLayout(probe.input, probe.input, probe.sideChainSet);
        out << "  " << probe.mainInput << " / " << probe.sideChain << ": "
            << (plugin.isLayoutSupported(layout) ? "accepted" : "refused") << "\n";
    }
}

void printPrograms(HostedPlugin& plugin, std::ostream& out)
{
    // Programs are listed twice: once as JUCE's hosting reports them, then as each VST3 program
    // list read directly from the instance.
    out << "\n[programs]\n"
        << "programs through JUCE's hosting: " << plugin.programNames().joinIntoString(", ", 0, -1) << " ("
        << plugin.programNames().size() << ")\n";
    for (const auto& list : readVst3ProgramLists(plugin.instance()))
        out << "VST3 program list " << list.id << " \"" << list.name << "\": " << list.programs.joinIntoString(", ")
            << "\n";
}

void printParameters(HostedPlugin& plugin, std::ostream& out)
{
    const auto list = plugin.parameters();
    out << "\n[parameters] " << static_cast<int>(list.size()) << "\n"
        << "  # host id     name                        minimum    maximum    default    steps\n";
    for (const auto& parameter : list)
    {
        // Columns: index padded to 3, host id to 11, name to 27, and values with two decimals
        // padded to 9; a step count of 0 prints as "continuous", and flags are appended at the
        // end.
        out << juce::String(parameter.index).paddedLeft(' ', 3) << " " << parameter.hostId.paddedRight(' ', 11) << " "
            << parameter.displayName.paddedRight(' ', 27) << " "
            << juce::String(parameter.minimum, 2).paddedLeft(' ', 9) << "  "
            << juce::String(parameter.maximum, 2).paddedLeft(' ', 9) << "  "
            << juce::String(parameter.defaultValue, 2).paddedLeft(' ', 9) << "  "
            << (parameter.stepCount == 0 ? juce::String("continuous") : juce::String(parameter.stepCount))
            << (parameter.label.isNotEmpty() ? "  " + parameter.label : juce::String())
            << (parameter.isBypass ? "  (bypass)" : "") << (parameter.isAutomatable ? "" : "  (not automatable)")
            << "\n";
    }
}
} // namespace

int runInfo(const InfoRequest& request, std::ostream& out, std::ostream& err)
{
    auto plugin = loadForCommand(request.plugin, err);
    if (plugin == nullptr)
        return 1;

    printIdentity(*plugin, out);
    if (plugin->isVst3())
        printModule(juce::File(plugin->identity().fileOrIdentifier), out);
    printBuses(*plugin, out);
    // Latency comes from `latencySamples`, which asks a VST3 plug-in directly; the tail is printed
    // in seconds with three decimals.
    out << "\nlatency: " << plugin->latencySamples() << " samples\n"
        << "tail: " << juce::String(plugin->tailSeconds(), 3) << " s\n";
    printPrograms(*plugin, out);
    printParameters(*plugin, out);
    return 0;
}
