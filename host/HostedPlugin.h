#pragma once

#include "BusLayouts.h"
#include "ParameterDescription.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a host shows about a loaded plug-in.
struct PluginIdentity
{
    juce::String formatName;
    juce::String name;
    juce::String vendor;
    juce::String version;
    juce::String category;
    juce::String fileOrIdentifier;
    juce::String uid; // JUCE's identifier string for the plug-in (format, name, file hash, unique ID)
};

// Block sizes to process in, used in turn and repeated until the signal ends.
struct BlockPlan
{
    std::vector<int> sizes;

    static BlockPlan fixed(int size) { return { { size } }; }
    int largest() const;
};

// One plug-in instance driven the way a host drives it, through JUCE's own hosting: VST3
// bundles by path, LV2 plug-ins by URI. All calls belong on the message thread (the thread that
// created the JUCE initialiser), which is also the thread that processes audio here.
class HostedPlugin
{
public:
    static std::unique_ptr<HostedPlugin> loadVst3(const juce::File& bundle, juce::String& error);
    static std::unique_ptr<HostedPlugin> loadLv2(const juce::String& uri, juce::String& error);
    // A path that exists is loaded as a VST3 bundle, anything with a URI scheme as an LV2 URI.
    static std::unique_ptr<HostedPlugin> load(const juce::String& bundleOrUri, juce::String& error);

    ~HostedPlugin();

    // One more instance of the same plug-in through the same format object, as a host that
    // has already scanned it creates a second instance.
    std::unique_ptr<HostedPlugin> loadAnother(juce::String& error) const;

    PluginIdentity identity() const;
    bool isVst3() const;
    juce::AudioPluginInstance& instance() noexcept { return *plugin; }
    const juce::AudioPluginInstance& instance() const noexcept { return *plugin; }

    //==============================================================================
    // Buses. Layouts change only while the plug-in is not prepared.
    std::vector<BusDescription> buses() const;
    juce::AudioProcessor::BusesLayout currentLayout() const;
    bool isLayoutSupported(const juce::AudioProcessor::BusesLayout& layout) const;
    bool applyLayout(const juce::AudioProcessor::BusesLayout& layout);
    bool hasSideChain() const;
    // A disabled set turns the side chain off; the main buses keep their layouts.
    bool setSideChainLayout(const juce::AudioChannelSet& layout);

    //==============================================================================
    // Parameters, named by their display names, valued in their own units.
    std::vector<ParameterDescription> parameters() const;
    juce::AudioProcessorParameter* findParameter(const juce::String& displayName) const;
    bool setParameter(const juce::String& displayName, double value);
    std::optional<double> getParameter(const juce::String& displayName) const;
    juce::String getParameterText(const juce::String& displayName) const;

    //==============================================================================
    // Processing.
    void prepare(double sampleRate, int maximumBlockSize);
    void release();
    bool isPrepared() const noexcept { return prepared; }
    double sampleRate() const noexcept { return preparedRate; }
    int maximumBlockSize() const noexcept { return preparedBlockSize; }

    // Runs a whole signal through the plug-in in blocks and returns the main output, as long as
    // the input. A side-chain signal, if given, feeds the second input bus (its missing
    // channels are filled from its last channel, its missing samples are silence). The plan's
    // blocks must not exceed the prepared maximum block size.
    juce::AudioBuffer<float> process(const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>* sideChain,
                                     const BlockPlan& plan);

    // The latency the plug-in reports now (for VST3 asked of the plug-in directly, since JUCE's
    // host only learns of changes when the plug-in's notice arrives).
    int latencySamples() const;
    double tailSeconds() const;

    // Runs the message loop for a while, as a host's idle time does, so the plug-in's timers and
    // queued notices (a latency change, say) are served; between events it waits in the system's
    // poll.
    // With `stopWhen`, the loop also ends as soon as it holds after an event.
    static void runMessageLoop(int milliseconds, const std::function<bool()>& stopWhen = {});

    // The program names the plug-in offers through JUCE's hosting.
    juce::StringArray programNames();

    //==============================================================================
    // State. `getState`/`setState` is the host's own opaque block (for VST3 JUCE wraps the
    // component and controller states in it); `getPluginState`/`setPluginState` is the block the
    // plug-in itself writes and reads (for VST3 the component state, as a DAW stores it).
    juce::MemoryBlock getState();
    void setState(const juce::MemoryBlock& state);
    juce::MemoryBlock getPluginState();
    void setPluginState(const void* data, size_t size);

private:
    HostedPlugin(std::shared_ptr<juce::AudioPluginFormat> format, std::unique_ptr<juce::AudioPluginInstance> instance,
                 juce::PluginDescription description);
    static std::unique_ptr<HostedPlugin> create(std::shared_ptr<juce::AudioPluginFormat> format,
                                                const juce::String& fileOrIdentifier, juce::String& error);
    static std::unique_ptr<HostedPlugin> instantiate(std::shared_ptr<juce::AudioPluginFormat> format,
                                                     const juce::PluginDescription& description, juce::String& error);

    // The format outlives every instance made through it: an LV2 instance relies on the
    // format's plug-in world.
    std::shared_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription description;
    bool prepared = false;
    double preparedRate = 0.0;
    int preparedBlockSize = 0;
};

// Copies `source` into `destination` channel by channel; channels the source lacks repeat its
// last channel, samples past its end are silence.
void copyIntoChannels(const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& destination,
                      int destinationStartChannel, int numChannels, int sourceStartSample, int numSamples);
