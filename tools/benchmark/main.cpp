// Measures the plug-in's DSP throughput as a host sees it: stereo 48 kHz noise (and silence, for
// the idle cost) through the loaded VST3 bundle for every algorithm, oversampling off and on,
// at block sizes 64 and 512, side by side with compressors users already pick on Linux, hosted
// as LV2. Wall-clock times come from rounds: every case of a block size and input is rendered once
// per round, one after the other on the same core, and each case's time is divided by LSP's in
// the same round; the median of those per-round ratios is what a disturbance that slows one
// round (a neighbour's build, a frequency change) moves least. Under callgrind
// (tools/benchmark.sh) one case at a time gives instructions per stereo frame, which stay
// repeatable on a busy machine. The heap an instance holds is measured as a host's second
// instance of a plug-in. A second bundle (--compare, an earlier build say) can be timed in the
// same rounds, for before-and-after figures from one run.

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
    bool idle = false;     // silence in
    bool compared = false; // Sinewhorl from the --compare bundle

    juce::String key() const
    {
        const juce::String plugin =
            peer != nullptr ? juce::String(peer->id) : (compared ? "b" : "") + juce::String(algorithm);
        const char* rate = peer != nullptr ? "-" : (oversampling ? "4x" : "off");
        return plugin + ":" + rate + ":" + juce::String(blockSize) + ":" + (idle ? "idle" : "noise");
    }
    juce::String name() const
    {
        if (peer != nullptr)
            return peer->name;
        return juce::String(algorithmName(algorithm)) + (compared ? " (compared)" : "");
    }
    juce::String group() const { return juce::String(blockSize) + ":" + (idle ? "idle" : "noise"); }
};

struct Options
{
    juce::String bundle = SINEWHORL_DEFAULT_BUNDLE;
    juce::String compare; // a second Sinewhorl bundle timed beside the first
    double seconds = 5.0;
    int repeats = 5;
    juce::String only; // one case, by its key
    juce::String tsv;  // also write "key <tab> median ns per frame <tab> median ratio to LSP" lines here
    int block = 0;     // 0: every block size
    bool noiseOnly = false;
    std::vector<int> algorithms; // empty: every algorithm
    bool list = false;
    bool heap = false;
    bool peers = true;
};

bool wanted(const Options& options, int algorithm)
{
    return options.algorithms.empty() ||
           std::find(options.algorithms.begin(), options.algorithms.end(), algorithm) != options.algorithms.end();
}

std::vector<Case> allCases(const Options& options)
{
    std::vector<Case> cases;
    for (int block : blockSizes)
        for (bool idle : { false, true })
        {
            if ((options.block != 0 && block != options.block) || (options.noiseOnly && idle))
                continue;
            if (options.peers)
                for (const auto& peer : peers())
                    cases.push_back({ &peer, 0, false, block, idle });
            for (bool oversampling : { false, true })
                for (const auto& algorithm : namedAlgorithms)
                {
                    if (!wanted(options, algorithm.number))
                        continue;
                    cases.push_back({ nullptr, algorithm.number, oversampling, block, idle });
                    if (options.compare.isNotEmpty())
                        cases.push_back({ nullptr, algorithm.number, oversampling, block, idle, true });
                }
        }
    return cases;
}

std::optional<Case> parseCase(const juce::String& key)
{
    Options everything;
    everything.compare = "any";
    for (const auto& c : allCases(everything))
        if (c.key() == key)
            return c;
    return std::nullopt;
}

std::unique_ptr<HostedPlugin> loadPlugin(const Options& options, const Case& c, juce::String& error)
{
    if (c.peer != nullptr)
        return HostedPlugin::loadLv2(c.peer->uri, error);
    return HostedPlugin::loadVst3(juce::File(c.compared ? options.compare : options.bundle), error);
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

bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    const auto stats = measureChannels(buffer);
    return std::all_of(stats.begin(), stats.end(), [](const ChannelStats& channel) { return channel.allFinite; });
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// One case loaded and prepared, with the time of each round's render in nanoseconds per frame.
struct TimedCase
{
    Case c;
    std::unique_ptr<HostedPlugin> plugin;
    std::vector<double> nanoseconds;
    std::vector<double> ratios; // to LSP in the same round
    bool finite = true;
};

void renderOnce(TimedCase& timed, const juce::AudioBuffer<float>& input)
{
    const auto start = std::chrono::steady_clock::now();
    const auto output = renderForBenchmark(*timed.plugin, input, timed.c.blockSize);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timed.nanoseconds.push_back(seconds * 1.0e9 / input.getNumSamples());
    timed.finite = timed.finite && allFinite(output);
}

// The cases of one block size and input, rendered in rounds: each round renders every case once,
// forward in even rounds and backward in odd ones, so no case always follows the same other.
void runRounds(std::vector<TimedCase>& group, const juce::AudioBuffer<float>& input, int rounds)
{
    const TimedCase* lsp = nullptr;
    for (const auto& timed : group)
        if (timed.c.peer != nullptr && timed.c.peer == findPeer("lsp"))
            lsp = &timed;
    for (int round = 0; round < rounds; ++round)
    {
        for (std::size_t i = 0; i < group.size(); ++i)
            renderOnce(group[round % 2 == 0 ? i : group.size() - 1 - i], input);
        if (lsp != nullptr)
            for (auto& timed : group)
                timed.ratios.push_back(timed.nanoseconds.back() / lsp->nanoseconds.back());
    }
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
    const Case c { peer, 1, true, 512, false };
    auto first = loadPlugin(options, c, error);
    if (first == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", peer != nullptr ? peer->name : "Sinewhorl", error.toRawUTF8());
        return std::nullopt;
    }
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
        else if (argument == "--compare")
            options.compare = next();
        else if (argument == "--block")
            options.block = next().getIntValue();
        else if (argument == "--noise-only")
            options.noiseOnly = true;
        else if (argument == "--algorithm")
            options.algorithms.push_back(next().getIntValue());
        else if (argument == "--list")
            options.list = true;
        else if (argument == "--heap")
            options.heap = true;
        else if (argument == "--no-peer")
            options.peers = false;
        else
        {
            std::fprintf(stderr,
                         "usage: sinewhorl-benchmark [--bundle PATH] [--compare PATH] [--seconds S] [--repeats N]"
                         " [--block B] [--noise-only] [--algorithm N]... [--no-peer] [--only KEY] [--tsv FILE]"
                         " [--list] [--heap]\n"
                         "KEY: PLUGIN:OVERSAMPLING:BLOCK:INPUT, e.g. 1:4x:512:noise, b1:off:64:noise (the compared"
                         " bundle) or lsp:-:64:idle\n");
            return false;
        }
    }
    return options.seconds > 0.0 && options.repeats > 0;
}

// The median ratio of a Sinewhorl case, or "-" when there was no LSP to divide by.
juce::String ratioText(const TimedCase& timed)
{
    return timed.ratios.empty() ? juce::String("-") : juce::String(median(timed.ratios), 2);
}

// Algorithms down, oversampling off and 4x across, for one block size and input: the figures a
// change of the chain is judged by.
void printAlgorithmTable(const std::vector<TimedCase>& group)
{
    const TimedCase* lsp = nullptr;
    for (const auto& timed : group)
        if (timed.c.peer != nullptr && timed.c.peer == findPeer("lsp"))
            lsp = &timed;
    const auto& first = group.front().c;
    std::printf("\nBlock %d, %s; LSP compressor %s ns per frame (median of the rounds)\n\n", first.blockSize,
                first.idle ? "silence" : "noise",
                lsp != nullptr ? juce::String(median(lsp->nanoseconds), 1).toRawUTF8() : "-");
    std::printf("| algorithm | off: ns | off: ratio to LSP | 4x: ns | 4x: ratio to LSP |\n|---|---|---|---|---|\n");
    for (bool compared : { false, true })
        for (const auto& algorithm : namedAlgorithms)
        {
            const TimedCase* rate[2] = {};
            for (const auto& timed : group)
                if (timed.c.peer == nullptr && timed.c.algorithm == algorithm.number && timed.c.compared == compared)
                    rate[timed.c.oversampling ? 1 : 0] = &timed;
            if (rate[0] == nullptr && rate[1] == nullptr)
                continue;
            std::printf("| %s |", rate[0] != nullptr ? rate[0]->c.name().toRawUTF8() : rate[1]->c.name().toRawUTF8());
            for (const auto* timed : rate)
                std::printf(" %s | %s |",
                            timed != nullptr ? juce::String(median(timed->nanoseconds), 1).toRawUTF8() : "-",
                            timed != nullptr ? ratioText(*timed).toRawUTF8() : "-");
            std::printf("\n");
        }
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;

    if (options.list)
    {
        for (const auto& c : allCases(options))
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
        cases = allCases(options);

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

    // The groups in the order of the cases: one block size and input each.
    std::vector<std::vector<TimedCase>> groups;
    int failures = 0;
    for (const auto& c : cases)
    {
        juce::String error;
        auto plugin = loadPlugin(options, c, error);
        if (plugin == nullptr)
        {
            std::fprintf(stderr, "%s: %s\n", c.name().toRawUTF8(), error.toRawUTF8());
            ++failures;
            continue;
        }
        prepareCase(*plugin, c);
        if (groups.empty() || groups.back().front().c.group() != c.group())
            groups.emplace_back();
        groups.back().push_back({ c, std::move(plugin), {}, {}, true });
    }

    const int rounds = options.only.isNotEmpty() ? 1 : options.repeats;
    std::printf("%.0f s of stereo white noise (or silence) at %.0f Hz per render, %d rounds; ratios are medians of "
                "the per-round ratios to LSP\n\n",
                options.seconds, benchmarkRate, rounds);
    std::printf("| plug-in / algorithm | oversampling | block | input | ns per stereo frame | ratio to LSP |"
                " real-time factor |\n|---|---|---|---|---|---|---|\n");
    for (auto& group : groups)
    {
        const auto& input = group.front().c.idle ? silence : noise;
        runRounds(group, input, rounds);
        for (auto& timed : group)
        {
            const auto& c = timed.c;
            const double ns = median(timed.nanoseconds);
            std::printf("| %s | %s | %d | %s | %.1f | %s | %.0f |%s\n", c.name().toRawUTF8(),
                        c.peer != nullptr ? "-" : (c.oversampling ? "4x" : "off"), c.blockSize,
                        c.idle ? "silence" : "noise", ns, ratioText(timed).toRawUTF8(), 1.0e9 / benchmarkRate / ns,
                        timed.finite ? "" : " NON-FINITE OUTPUT");
            if (tsv != nullptr)
                *tsv << c.key() << "\t" << juce::String(ns, 2) << "\t" << ratioText(timed) << "\n";
            failures += timed.finite ? 0 : 1;
        }
        std::fflush(stdout);
        // The instances of a finished group go before the next group's rounds.
        for (auto& timed : group)
            timed.plugin.reset();
    }
    if (options.only.isEmpty())
        for (const auto& group : groups)
            printAlgorithmTable(group);
    return failures == 0 ? 0 : 1;
}
