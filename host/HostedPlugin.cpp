/*
 * Loads one plug-in through JUCE's VST3 or LV2 hosting, keeps the format object, instance and
 * description together, and drives the instance as a host would. Loading runs from `load` to
 * `loadVst3` or `loadLv2`, then to `create`, which scans the file or URI, then to `instantiate`,
 * which builds the instance at provisional settings; `loadAnother` reuses the stored format and
 * description. `prepare` and `release` set and clear the prepared flag that `applyLayout` asserts
 * is off and `process` asserts is on. `process` cuts a whole signal into plan-sized blocks,
 * gathering the main outputs, and `runMessageLoop` serves system events until an `Alarm` rings or
 * the caller's condition holds.
 */
#include "HostedPlugin.h"
#include "Vst3Component.h"
#include "Vst3Factory.h"

#include <algorithm>
#include <cmath>

namespace juce
{
// The framework's own step of its dispatch loop: with false it waits in the system's poll until an
// event comes and dispatches it. Its public timed loop instead checks for events a thousand times
// a second, which a host idling with a window open pays for.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Rings once, after a while: its timer's message wakes a loop that waits for events.
class Alarm : private juce::Timer
{
public:
    // Clamped to at least 1 ms, so a zero or negative duration still starts a timer that fires and
    // ends the waiting loop.
    explicit Alarm(int milliseconds) { startTimer(std::max(1, milliseconds)); }
    bool hasRung() const noexcept { return rung; }

private:
    void timerCallback() override
    {
        rung = true;
        // Stopping the timer on the first tick makes the alarm ring once; `rung` stays true
        // afterwards.
        stopTimer();
    }

    bool rung = false;
};

// Hosts show a fresh plug-in before they know the session's rate; these are only the values
// the instance is created with, and `prepare` sets the real ones.
constexpr double creationSampleRate = 44100.0;
constexpr int creationBlockSize = 512;

// What the framework's VST3 hosting is given: on Windows it opens the module file itself, so a
// bundle folder is resolved to the module inside it; elsewhere it takes the bundle.
juce::File vst3PathForHosting(const juce::File& bundle)
{
#if JUCE_WINDOWS
    // Only a folder is resolved; a path that already names the module file passes through
    // unchanged.
    if (bundle.isDirectory())
        return vst3LibraryInBundle(bundle);
#endif
    return bundle;
}

juce::String valueAsText(double value)
{
    // Whole numbers within int64 range are written without decimals, so 3.0 becomes "3"; any other
    // value, such as 0.25, is written with nine decimal places.
    if (std::isfinite(value) && value == std::round(value) && std::abs(value) < 1.0e15)
        return juce::String(static_cast<juce::int64>(value));
    return juce::String(value, 9);
}
} // namespace

int BlockPlan::largest() const
{
    // An empty plan gives 0.
    return sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
}

void copyIntoChannels(const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& destination,
                      int destinationStartChannel, int numChannels, int sourceStartSample, int numSamples)
{
    // Clamps the copy to what the source still holds: for a 100-sample source, start 90 and 32
    // samples, only 10 are copied and the other 22 stay cleared; a start past the end gives 0.
    const int available = juce::jlimit(0, numSamples, source.getNumSamples() - sourceStartSample);
    for (int channel = 0; channel < numChannels; ++channel)
    {
        const int destinationChannel = destinationStartChannel + channel;
        // Clearing the whole range first is what makes samples past the source's end silent.
        destination.clear(destinationChannel, 0, numSamples);
        if (source.getNumChannels() == 0 || available == 0)
            continue;
        // A mono source feeding two channels supplies channel 0 to both.
        const int sourceChannel = std::min(channel, source.getNumChannels() - 1);
        destination.copyFrom(destinationChannel, 0, source, sourceChannel, sourceStartSample, available);
    }
}

//==============================================================================
HostedPlugin::HostedPlugin(std::shared_ptr<juce::AudioPluginFormat> pluginFormat,
                           std::unique_ptr<juce::AudioPluginInstance> instance,
                           juce::PluginDescription pluginDescription)
    : format(std::move(pluginFormat)), plugin(std::move(instance)), description(std::move(pluginDescription))
{
}

HostedPlugin::~HostedPlugin()
{
    // Releasing first gives a prepared instance its `releaseResources` call, and the instance is
    // then destroyed explicitly, before the format it depends on.
    release();
    plugin.reset();
}

std::unique_ptr<HostedPlugin> HostedPlugin::create(std::shared_ptr<juce::AudioPluginFormat> pluginFormat,
                                                   const juce::String& fileOrIdentifier, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat->findAllTypesForFile(found, fileOrIdentifier);
    if (found.isEmpty())
    {
        error = "no " + pluginFormat->getName() + " plug-in found in " + fileOrIdentifier;
        return nullptr;
    }
    // Only the first type found is instantiated, even when the file offers several.
    return instantiate(std::move(pluginFormat), *found.getFirst(), error);
}

std::unique_ptr<HostedPlugin> HostedPlugin::instantiate(std::shared_ptr<juce::AudioPluginFormat> pluginFormat,
                                                        const juce::PluginDescription& pluginDescription,
                                                        juce::String& error)
{
    // The provisional rate and block size are used here; `prepare` replaces them.
    auto instance =
        pluginFormat->createInstanceFromDescription(pluginDescription, creationSampleRate, creationBlockSize, error);
    if (instance == nullptr)
    {
        // A message the format already wrote is kept; the generic one is used only when it left
        // the error empty.
        if (error.isEmpty())
            error = "the plug-in in " + pluginDescription.fileOrIdentifier + " could not be instantiated";
        return nullptr;
    }

    return std::unique_ptr<HostedPlugin>(
        new HostedPlugin(std::move(pluginFormat), std::move(instance), pluginDescription));
}

std::unique_ptr<HostedPlugin> HostedPlugin::loadAnother(juce::String& error) const
{
    return instantiate(format, description, error);
}

std::unique_ptr<HostedPlugin> HostedPlugin::loadVst3(const juce::File& bundle, juce::String& error)
{
    if (!bundle.exists())
    {
        error = "no such bundle: " + bundle.getFullPathName();
        return nullptr;
    }
    return create(std::make_shared<juce::VST3PluginFormat>(), vst3PathForHosting(bundle).getFullPathName(), error);
}

std::unique_ptr<HostedPlugin> HostedPlugin::loadLv2(const juce::String& uri, juce::String& error)
{
    return create(std::make_shared<juce::LV2PluginFormat>(), uri, error);
}

std::unique_ptr<HostedPlugin> HostedPlugin::load(const juce::String& bundleOrUri, juce::String& error)
{
    const bool looksLikeUri = bundleOrUri.containsIgnoreCase("://") || bundleOrUri.startsWithIgnoreCase("urn:");
    // A string with a scheme but an absolute path, or one without a scheme, is treated as a VST3
    // bundle path.
    if (looksLikeUri && !juce::File::isAbsolutePath(bundleOrUri))
        return loadLv2(bundleOrUri, error);
    // A relative path is taken from the current working directory.
    return loadVst3(juce::File::getCurrentWorkingDirectory().getChildFile(bundleOrUri), error);
}

PluginIdentity HostedPlugin::identity() const
{
    return { description.pluginFormatName,
             description.name,
             description.manufacturerName,
             description.version,
             description.category,
             description.fileOrIdentifier,
             description.createIdentifierString() };
}

bool HostedPlugin::isVst3() const
{
    return description.pluginFormatName == "VST3";
}

//==============================================================================
std::vector<BusDescription> HostedPlugin::buses() const
{
    return describeBuses(*plugin);
}

juce::AudioProcessor::BusesLayout HostedPlugin::currentLayout() const
{
    return plugin->getBusesLayout();
}

bool HostedPlugin::isLayoutSupported(const juce::AudioProcessor::BusesLayout& layout) const
{
    return plugin->checkBusesLayoutSupported(layout);
}

bool HostedPlugin::applyLayout(const juce::AudioProcessor::BusesLayout& layout)
{
    jassert(!prepared);
    return plugin->setBusesLayout(layout);
}

bool HostedPlugin::hasSideChain() const
{
    // Any input bus beyond the main one counts, and bus 1 is the one treated as the side chain.
    return plugin->getBusCount(true) > 1;
}

bool HostedPlugin::setSideChainLayout(const juce::AudioChannelSet& layout)
{
    // Without a side chain, only a request to disable it counts as success.
    if (!hasSideChain())
        return layout.isDisabled();
    // Only input bus 1 is replaced; the main buses keep their current sets.
    auto proposal = currentLayout();
    proposal.inputBuses.getReference(1) = layout;
    return applyLayout(proposal);
}

//==============================================================================
std::vector<ParameterDescription> HostedPlugin::parameters() const
{
    return describeParameters(*plugin);
}

juce::AudioProcessorParameter* HostedPlugin::findParameter(const juce::String& displayName) const
{
    return findParameterByName(*plugin, displayName);
}

bool HostedPlugin::setParameter(const juce::String& displayName, double value)
{
    auto* parameter = findParameter(displayName);
    if (parameter == nullptr)
        return false;
    // The value is passed through the plug-in's own text parsing, e.g. 440.0 becomes "440" and the
    // plug-in picks the normalised position. The result is true once the parameter is found,
    // whatever the parsing gave.
    parameter->setValueNotifyingHost(parameter->getValueForText(valueAsText(value)));
    return true;
}

std::optional<double> HostedPlugin::getParameter(const juce::String& displayName) const
{
    if (const auto* parameter = findParameter(displayName))
        return plainValueAt(*parameter, parameter->getValue());
    return std::nullopt;
}

juce::String HostedPlugin::getParameterText(const juce::String& displayName) const
{
    if (const auto* parameter = findParameter(displayName))
        return parameter->getText(parameter->getValue(), 1024);
    return {};
}

//==============================================================================
void HostedPlugin::prepare(double rate, int maximumBlock)
{
    // A second `prepare` first releases the earlier preparation, keeping the calls paired.
    release();
    plugin->setRateAndBufferSizeDetails(rate, maximumBlock);
    plugin->prepareToPlay(rate, maximumBlock);
    prepared = true;
    preparedRate = rate;
    preparedBlockSize = maximumBlock;
}

void HostedPlugin::release()
{
    if (!prepared)
        return;
    plugin->releaseResources();
    prepared = false;
}

juce::AudioBuffer<float> HostedPlugin::process(const juce::AudioBuffer<float>& input,
                                               const juce::AudioBuffer<float>* sideChain, const BlockPlan& plan)
{
    // A plan with sizes {64, 100} and a 300-sample input runs blocks of 64, 100, 64 and then 72.
    jassert(prepared && !plan.sizes.empty() && plan.largest() <= preparedBlockSize);

    const int length = input.getNumSamples();
    const int mainInputs = plugin->getMainBusNumInputChannels();
    const int mainOutputs = plugin->getMainBusNumOutputChannels();
    // The buffer is processed in place, so it needs room for whichever of the input and output
    // channel totals is larger.
    const int totalChannels = std::max(plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    const auto* sideChainBus = hasSideChain() ? plugin->getBus(true, 1) : nullptr;
    const int sideChainChannels = sideChainBus != nullptr ? sideChainBus->getNumberOfChannels() : 0;
    // The side chain's first channel sits at this index in the process buffer, after the main
    // inputs.
    const int sideChainStart = sideChainChannels > 0 ? plugin->getChannelIndexInProcessBlockBuffer(true, 1, 0) : 0;

    juce::AudioBuffer<float> output(mainOutputs, length);
    // Allocated once at the prepared maximum, so the per-block `setSize` with reallocation avoided
    // only shrinks the view; at least one sample keeps the allocation non-empty.
    juce::AudioBuffer<float> block(totalChannels, std::max(1, preparedBlockSize));
    juce::MidiBuffer midi;
    // A buffer with no channels, so `copyIntoChannels` leaves the side-chain channels cleared when
    // no side chain is given.
    const juce::AudioBuffer<float> silence;

    size_t planIndex = 0;
    for (int position = 0; position < length;)
    {
        // The plan cycles through its sizes, and the last block is cut to what remains of the
        // input.
        const int size = std::min(plan.sizes[planIndex++ % plan.sizes.size()], length - position);
        block.setSize(totalChannels, size, false, false, true);
        block.clear();
        copyIntoChannels(input, block, 0, mainInputs, position, size);
        if (sideChainChannels > 0)
            copyIntoChannels(sideChain != nullptr ? *sideChain : silence, block, sideChainStart, sideChainChannels,
                             position, size);

        plugin->processBlock(block, midi);
        // Cleared after each call, so MIDI the plug-in leaves in the buffer is not fed back into
        // the next block.
        midi.clear();

        // The main outputs are the first channels of the in-place buffer.
        for (int channel = 0; channel < mainOutputs; ++channel)
            output.copyFrom(channel, position, block, channel, 0, size);
        position += size;
    }
    return output;
}

int HostedPlugin::latencySamples() const
{
    // The directly read VST3 value wins when it yields one; otherwise JUCE's stored latency is
    // used.
    if (const auto latency = readVst3LatencySamples(*plugin))
        return *latency;
    return plugin->getLatencySamples();
}

double HostedPlugin::tailSeconds() const
{
    return plugin->getTailLengthSeconds();
}

void HostedPlugin::runMessageLoop(int milliseconds, const std::function<bool()>& stopWhen)
{
    const Alarm alarm(milliseconds);
    // Dispatching with false blocks until an event arrives, and the alarm's timer message makes
    // sure one does. `stopWhen` is checked only between events.
    while (!alarm.hasRung() && !(stopWhen && stopWhen()))
        juce::dispatchNextMessageOnSystemQueue(false);
}

juce::StringArray HostedPlugin::programNames()
{
    juce::StringArray names;
    for (int index = 0; index < plugin->getNumPrograms(); ++index)
        names.add(plugin->getProgramName(index));
    return names;
}
