/*
 * Renders a signal through a hosted plug-in and writes the result to a WAV file, reporting each
 * step on `out` and each failure on `err`. `runRender` loads the plug-in, takes its main input
 * from a file or a generated signal, and picks the processing rate. It adds an optional stereo
 * side chain sized to the input, prepares the plug-in, applies settings only after preparing, and
 * processes the whole input by the requested block plan. It then runs the message loop before
 * reading latency, prints per-channel levels and writes the output. It returns 0 on success and 1
 * at the first failure.
 */
#include "CommandSupport.h"
#include "SignalStats.h"
#include "WavFiles.h"

#include <ostream>

namespace
{
// Used only for a generated input when the request names no rate; a file brings its own rate.
constexpr double defaultSampleRate = 48000.0;
// How long the message loop runs after processing, so that a latency change the plug-in posts
// later is seen before it is printed.
constexpr int latencySettleMilliseconds = 200;

// Looks the kind up in the same table the command line accepts; "?" marks a kind missing from that
// table.
const char* signalName(SignalKind kind)
{
    for (const auto& entry : signalNames())
        if (entry.kind == kind)
            return entry.name;
    return "?";
}

// The main input: a file as it is, or a generated signal for the requested time.
std::optional<AudioFileData> loadInput(const RenderRequest& request, std::ostream& out, std::ostream& err)
{
    if (request.inputFile.has_value())
    {
        juce::String error;
        auto data = readWav(*request.inputFile, error);
        if (!data.has_value())
            err << "error: " << error << "\n";
        else
            out << "input: " << request.inputFile->getFullPathName() << " (" << data->samples.getNumChannels()
                << " channels, " << data->samples.getNumSamples() << " samples at " << data->sampleRate << " Hz)\n";
        return data;
    }

    // With no requested rate a generated input runs at 48000 Hz, and a sine is used when no signal
    // is named.
    const double rate = request.sampleRate.value_or(defaultSampleRate);
    const auto kind = request.inputSignal.value_or(SignalKind::sine);
    // Generated inputs are always stereo, with both channels identical.
    AudioFileData data { makeSignal(defaultSignal(kind, rate, request.seconds, 2)), rate };
    out << "input: signal \"" << signalName(kind) << "\", " << request.seconds << " s at " << rate << " Hz\n";
    return data;
}

// A generated side chain is made as long as the main input: `length` samples at `rate` gives
// length / rate seconds, for example 96000 samples at 48000 Hz give 2 s. The caller must have set
// either a file or a signal, since the signal is dereferenced without a check.
std::optional<juce::AudioBuffer<float>> loadSideChain(const RenderRequest& request, double rate, int length,
                                                      std::ostream& out, std::ostream& err)
{
    if (request.sideChainFile.has_value())
    {
        juce::String error;
        auto data = readWav(*request.sideChainFile, error);
        if (!data.has_value())
        {
            err << "error: " << error << "\n";
            return std::nullopt;
        }
        out << "side chain: " << request.sideChainFile->getFullPathName() << "\n";
        return std::move(data->samples);
    }
    const auto kind = *request.sideChainSignal;
    out << "side chain: signal \"" << signalName(kind) << "\"\n";
    return makeSignal(defaultSignal(kind, rate, static_cast<double>(length) / rate, 2));
}

void printLevels(const char* what, const juce::AudioBuffer<float>& buffer, std::ostream& out)
{
    const auto stats = measureChannels(buffer);
    for (size_t channel = 0; channel < stats.size(); ++channel)
        out << what << " channel " << channel << ": peak " << formatDecibels(stats[channel].peak) << ", rms "
            << formatDecibels(stats[channel].rms) << (stats[channel].allFinite ? "" : " (NON-FINITE SAMPLES)") << "\n";
}

juce::String describeBlocks(const std::vector<int>& sizes)
{
    juce::StringArray parts;
    for (const int size : sizes)
        parts.add(juce::String(size));
    return parts.joinIntoString(",");
}
} // namespace

int runRender(const RenderRequest& request, std::ostream& out, std::ostream& err)
{
    auto plugin = loadForCommand(request.plugin, err);
    if (plugin == nullptr)
        return 1;
    out << "plug-in: " << plugin->identity().name << " (" << plugin->identity().formatName << ")\n";

    const auto input = loadInput(request, out, err);
    if (!input.has_value())
        return 1;
    // A requested rate wins over the file's own rate; the samples are used as they are, which the
    // note below reports.
    const double rate = request.sampleRate.value_or(input->sampleRate);
    if (request.inputFile.has_value() && rate != input->sampleRate)
        out << "note: processing at " << rate << " Hz without resampling the file\n";

    std::optional<juce::AudioBuffer<float>> sideChain;
    if (request.sideChainFile.has_value() || request.sideChainSignal.has_value())
    {
        // A side chain that fails to load ends the command before the plug-in is asked about its
        // buses.
        sideChain = loadSideChain(request, rate, input->samples.getNumSamples(), out, err);
        if (!sideChain.has_value())
            return 1;
        // `hasSideChain` is tested first, so a stereo layout is requested only from a plug-in that
        // has a side-chain bus.
        if (!plugin->hasSideChain() || !plugin->setSideChainLayout(juce::AudioChannelSet::stereo()))
        {
            err << "error: the plug-in takes no stereo side chain\n";
            return 1;
        }
    }

    const BlockPlan plan { request.blockSizes };
    // Preparing with the plan's largest block lets every block in the plan fit the size the
    // plug-in was prepared for.
    plugin->prepare(rate, plan.largest());
    out << "prepared at " << rate << " Hz, blocks of " << describeBlocks(request.blockSizes) << " samples\n";
    for (const auto& bus : plugin->buses())
        out << (bus.isInput ? "input bus " : "output bus ") << bus.index << " \"" << bus.name
            << "\": " << describeChannelSet(bus.layout) << "\n";

    // Some formats (JUCE's LV2 host among them) forget values set before preparation.
    if (!applySettings(*plugin, request.settings, out, err))
        return 1;

    // The side chain is passed by address when present and as null otherwise.
    const auto output = plugin->process(input->samples, sideChain ? &*sideChain : nullptr, plan);
    // Long enough for a plug-in that reports a new latency from a timer to have done so.
    HostedPlugin::runMessageLoop(latencySettleMilliseconds);
    // Latency is read only after the message loop has run, so a value the plug-in reported late is
    // included.
    out << "processed " << output.getNumSamples() << " samples\n"
        << "latency: " << plugin->latencySamples() << " samples\n";
    printLevels("in ", input->samples, out);
    printLevels("out", output, out);

    juce::String error;
    // Output is written at the processing rate, which may differ from an input file's own rate.
    if (!writeWav(request.output, output, rate, error))
    {
        err << "error: " << error << "\n";
        return 1;
    }
    out << "wrote " << request.output.getFullPathName() << "\n";
    return 0;
}
