// Measures the plug-in's DSP throughput as a host sees it: stereo 48 kHz noise (and silence, for
// the idle cost) through the loaded VST3 bundle for every algorithm, oversampling off and on,
// at block sizes 64 and 512, side by side with compressors users already pick on Linux, hosted
// as LV2. Wall-clock times are medians of several passes; under callgrind (tools/benchmark.sh)
// the same cases give instructions per stereo frame, which stay repeatable on a busy machine.
// The heap an instance holds is measured as a host's second instance of a plug-in.

#include "HostedPlugin.h"
#include "SignalStats.h"
#include "TestSignals.h"
#include "engine/Algorithms.h"

#include <juce_events/juce_events.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace
{
constexpr double benchmarkRate = 48000.0;
constexpr int blockSizes[] = { 64, 512 };

// The compressors compared with: their defaults, except where a default would leave the test
// noise (-6 dBFS peaks) untouched.
struct Peer
{
    const char* id;
    const char* name;
    const char* uri;
    std::vector<std::pair<const char*, double>> settings;
};

const std::vector<Peer>& peers()
{
    static const std::vector<Peer> list {
        { "lsp", "LSP compressor", "http://lsp-plug.in/plugins/lv2/compressor_stereo", {} },
        { "calf", "Calf compressor", "http://calf.sourceforge.net/plugins/Compressor", {} },
        { "zam", "Zam compressor", "urn:zamaudio:ZamCompX2", { { "Threshold", -24.0 } } },
        { "darc", "x42 darc", "http://gareus.org/oss/lv2/darc#stereo", {} },
    };
    return list;
}

const Peer* findPeer(const juce::String& id)
{
    for (const auto& peer : peers())
        if (id == peer.id)
            return &peer;
    return nullptr;
}

struct Case
{
    const Peer* peer = nullptr; // null: Sinewhorl
    int algorithm = 0;
    bool oversampling = false;
    int blockSize = 512;
    bool idle = false; // silence in

    juce::String key() const
    {
        const juce::String plugin = peer != nullptr ? juce::String(peer->id) : juce::String(algorithm);
        const char* rate = peer != nullptr ? "-" : (oversampling ? "4x" : "off");
        return plugin + ":" + rate + ":" + juce::String(blockSize) + ":" + (idle ? "idle" : "noise");
    }
    juce::String name() const { return peer != nullptr ? peer->name : algorithmName(algorithm); }
};

struct Options
{
    juce::String bundle = SINEWHORL_DEFAULT_BUNDLE;
    double seconds = 5.0;
    int repeats = 5;
    juce::String only; // one case, by its key
    juce::String tsv;  // also write "key <tab> median ns per frame" lines here
    bool list = false;
    bool heap = false;
    bool peers = true;
};

std::vector<Case> allCases(bool withPeers)
{
    std::vector<Case> cases;
    for (int block : blockSizes)
        for (bool idle : { false, true })
        {
            if (withPeers)
                for (const auto& peer : peers())
                    cases.push_back({ &peer, 0, false, block, idle });
            for (bool oversampling : { false, true })
                for (const auto& algorithm : namedAlgorithms)
                    cases.push_back({ nullptr, algorithm.number, oversampling, block, idle });
        }
    return cases;
}

std::optional<Case> parseCase(const juce::String& key)
{
    for (const auto& c : allCases(true))
        if (c.key() == key)
            return c;
    return std::nullopt;
}

std::unique_ptr<HostedPlugin> loadPlugin(const Options& options, const Peer* peer, juce::String& error)
{
    return peer != nullptr ? HostedPlugin::loadLv2(peer->uri, error)
                           : HostedPlugin::loadVst3(juce::File(options.bundle), error);
}

// Settings go in after preparation: JUCE's LV2 host loses values set before it.
void prepareCase(HostedPlugin& plugin, const Case& c)
{
    if (c.peer == nullptr)
        plugin.setSideChainLayout(juce::AudioChannelSet::disabled());
    plugin.prepare(benchmarkRate, c.blockSize);
    if (c.peer != nullptr)
    {
        for (const auto& [name, value] : c.peer->settings)
        {
            const auto applied = plugin.setParameter(name, value) ? plugin.getParameter(name) : std::nullopt;
            if (!applied || std::abs(*applied - value) > 1.0e-3 * std::max(1.0, std::abs(value)))
                std::fprintf(stderr, "%s: \"%s\" did not take %g\n", c.peer->name, name, value);
        }
        return;
    }
    plugin.setParameter("Algorithm", c.algorithm);
    plugin.setParameter("Oversampling", c.oversampling ? 1.0 : 0.0);
}

// Kept out of line so callgrind can count exactly the instructions spent rendering.
__attribute__((noinline)) juce::AudioBuffer<float>
renderForBenchmark(HostedPlugin& plugin, const juce::AudioBuffer<float>& input, int blockSize)
{
    return plugin.process(input, nullptr, BlockPlan::fixed(blockSize));
}

struct Result
{
    double medianNanosecondsPerFrame = 0.0;
    bool finite = true;
};

bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    const auto stats = measureChannels(buffer);
    return std::all_of(stats.begin(), stats.end(), [](const ChannelStats& channel) { return channel.allFinite; });
}

std::optional<Result> runCase(const Options& options, const Case& c, const juce::AudioBuffer<float>& input, int repeats)
{
    juce::String error;
    auto plugin = loadPlugin(options, c.peer, error);
    if (plugin == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", c.name().toRawUTF8(), error.toRawUTF8());
        return std::nullopt;
    }
    prepareCase(*plugin, c);

    Result result;
    std::vector<double> times;
    for (int pass = 0; pass < repeats; ++pass)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto output = renderForBenchmark(*plugin, input, c.blockSize);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        result.finite = result.finite && allFinite(output);
    }
    std::sort(times.begin(), times.end());
    result.medianNanosecondsPerFrame = times[times.size() / 2] * 1.0e9 / input.getNumSamples();
    return result;
}

// Bytes of heap in use: malloc'd blocks plus mmap'd ones (large buffers).
long heapInUse()
{
    const auto info = mallinfo2();
    return (long) (info.uordblks + info.hblkhd);
}

// The heap a second instance adds once the first has loaded the module and the format has
// scanned it: the instance itself, prepared and after one block, with JUCE's hosting wrapper.
std::optional<long> heapPerInstance(const Options& options, const Peer* peer)
{
    juce::String error;
    auto first = loadPlugin(options, peer, error);
    if (first == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", peer != nullptr ? peer->name : "Sinewhorl", error.toRawUTF8());
        return std::nullopt;
    }
    const Case c { peer, 1, true, 512, false };
    const auto block = makeSignal(defaultSignal(SignalKind::whiteNoise, benchmarkRate, 512 / benchmarkRate, 2));
    prepareCase(*first, c);
    renderForBenchmark(*first, block, c.blockSize);

    const long before = heapInUse();
    auto second = first->loadAnother(error);
    if (second == nullptr)
        return std::nullopt;
    prepareCase(*second, c);
    renderForBenchmark(*second, block, c.blockSize);
    return heapInUse() - before;
}

void printHeapTable(const Options& options)
{
    std::printf("Heap per instance (a host's second instance: plug-in and JUCE's hosting wrapper, prepared for "
                "48 kHz, block 512)\n\n| plug-in | heap per instance |\n|---|---|\n");
    std::vector<const Peer*> plugins { nullptr };
    for (const auto& peer : peers())
        plugins.push_back(&peer);
    for (const auto* peer : plugins)
        if (const auto bytes = heapPerInstance(options, peer))
            std::printf("| %s | %.1f KiB |\n", peer != nullptr ? peer->name : "Sinewhorl", (double) *bytes / 1024.0);
}

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument(argv[i]);
        const auto next = [&]() -> juce::String { return i + 1 < argc ? juce::String(argv[++i]) : juce::String(); };
        if (argument == "--bundle")
            options.bundle = next();
        else if (argument == "--seconds")
            options.seconds = next().getDoubleValue();
        else if (argument == "--repeats")
            options.repeats = next().getIntValue();
        else if (argument == "--only")
            options.only = next();
        else if (argument == "--tsv")
            options.tsv = next();
        else if (argument == "--list")
            options.list = true;
        else if (argument == "--heap")
            options.heap = true;
        else if (argument == "--no-peer")
            options.peers = false;
        else
        {
            std::fprintf(stderr, "usage: sinewhorl-benchmark [--bundle PATH] [--seconds S] [--repeats N] [--no-peer]"
                                 " [--only KEY] [--tsv FILE] [--list] [--heap]\n"
                                 "KEY: PLUGIN:OVERSAMPLING:BLOCK:INPUT, e.g. 1:4x:512:noise or lsp:-:64:idle\n");
            return false;
        }
    }
    return options.seconds > 0.0 && options.repeats > 0;
}

// The LSP compressor's median for the same block size and input, measured in this run.
double lspReference(const std::map<juce::String, double>& medians, const Case& c)
{
    Case lsp = c;
    lsp.peer = findPeer("lsp");
    lsp.oversampling = false;
    lsp.algorithm = 0;
    const auto found = medians.find(lsp.key());
    return found != medians.end() ? found->second : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;

    if (options.list)
    {
        for (const auto& c : allCases(options.peers))
            std::printf("%s\t%s\n", c.key().toRawUTF8(), c.name().toRawUTF8());
        return 0;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    if (options.heap)
    {
        printHeapTable(options);
        return 0;
    }

    std::vector<Case> cases;
    if (options.only.isNotEmpty())
    {
        const auto single = parseCase(options.only);
        if (!single)
            return 2;
        cases.push_back(*single);
    }
    else
        cases = allCases(options.peers);

    const auto noise = makeSignal(defaultSignal(SignalKind::whiteNoise, benchmarkRate, options.seconds, 2));
    juce::AudioBuffer<float> silence(2, noise.getNumSamples());
    silence.clear();

    std::unique_ptr<juce::FileOutputStream> tsv;
    if (options.tsv.isNotEmpty())
    {
        juce::File file(options.tsv);
        file.deleteFile();
        tsv = file.createOutputStream();
    }

    const int repeats = options.only.isNotEmpty() ? 1 : options.repeats;
    std::printf("%.0f s of stereo white noise (or silence) at %.0f Hz, median of %d passes\n\n", options.seconds,
                benchmarkRate, repeats);
    std::printf("| plug-in / algorithm | oversampling | block | input | ns per stereo frame | ratio to LSP |"
                " real-time factor |\n|---|---|---|---|---|---|---|\n");
    std::map<juce::String, double> medians;
    int failures = 0;
    for (const auto& c : cases)
    {
        const auto result = runCase(options, c, c.idle ? silence : noise, repeats);
        if (!result)
        {
            ++failures;
            continue;
        }
        const double ns = result->medianNanosecondsPerFrame;
        medians[c.key()] = ns;
        const double lsp = lspReference(medians, c);
        std::printf("| %s | %s | %d | %s | %.1f | %s | %.0f |%s\n", c.name().toRawUTF8(),
                    c.peer != nullptr ? "-" : (c.oversampling ? "4x" : "off"), c.blockSize,
                    c.idle ? "silence" : "noise", ns, lsp > 0.0 ? juce::String(ns / lsp, 2).toRawUTF8() : "-",
                    1.0e9 / benchmarkRate / ns, result->finite ? "" : " NON-FINITE OUTPUT");
        std::fflush(stdout);
        if (tsv != nullptr)
            *tsv << c.key() << "\t" << juce::String(ns, 2) << "\n";
        failures += result->finite ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
