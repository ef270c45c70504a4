// Measures the plug-in's DSP throughput as a host sees it: 60 s of stereo 48 kHz noise through
// the loaded VST3 bundle for every algorithm, oversampling off and on, at block sizes 64 and
// 512, side by side with a compressor users already pick on Linux (the LSP stereo compressor,
// hosted as LV2). Under callgrind (tools/benchmark.sh) the same cases give instructions per
// stereo frame, which stay repeatable on a busy machine.

#include "HostedPlugin.h"
#include "TestSignals.h"
#include "engine/Algorithms.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace
{
constexpr double benchmarkRate = 48000.0;
constexpr int blockSizes[] = { 64, 512 };
constexpr const char* peerUri = "http://lsp-plug.in/plugins/lv2/compressor_stereo";

struct Case
{
    juce::String name; // "Classic", … or "LSP"
    int algorithm = 0; // 0: the peer
    bool oversampling = false;
    int blockSize = 512;
};

struct Options
{
    juce::String bundle = SINEWHORL_DEFAULT_BUNDLE;
    double seconds = 60.0;
    juce::String only; // "all", or one case as "ALGORITHM:OVERSAMPLING:BLOCK" (0 for the peer)
    bool peer = true;
};

const char* caseName(int algorithm)
{
    return algorithm == 0 ? "LSP compressor" : algorithmName(algorithm);
}

std::vector<Case> allCases(bool withPeer)
{
    std::vector<Case> cases;
    for (int block : blockSizes)
    {
        if (withPeer)
            cases.push_back({ caseName(0), 0, false, block });
        for (bool oversampling : { false, true })
            for (const auto& algorithm : namedAlgorithms)
                cases.push_back({ algorithm.name, algorithm.number, oversampling, block });
    }
    return cases;
}

std::optional<Case> parseCase(const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens(text, ":", "");
    if (parts.size() != 3)
        return std::nullopt;
    const int algorithm = parts[0].getIntValue();
    return Case { caseName(algorithm), algorithm, parts[1].getIntValue() != 0, parts[2].getIntValue() };
}

std::unique_ptr<HostedPlugin> loadCase(const Options& options, const Case& c, juce::String& error)
{
    auto plugin = c.algorithm == 0 ? HostedPlugin::loadLv2(peerUri, error)
                                   : HostedPlugin::loadVst3(juce::File(options.bundle), error);
    if (plugin == nullptr)
        return nullptr;

    if (c.algorithm != 0)
    {
        plugin->setSideChainLayout(juce::AudioChannelSet::disabled());
        plugin->setParameter("Algorithm", c.algorithm);
        plugin->setParameter("Oversampling", c.oversampling ? 1.0 : 0.0);
    }
    plugin->prepare(benchmarkRate, c.blockSize);
    return plugin;
}

// Kept out of line so callgrind can count exactly the instructions spent rendering.
__attribute__((noinline)) juce::AudioBuffer<float>
renderForBenchmark(HostedPlugin& plugin, const juce::AudioBuffer<float>& input, int blockSize)
{
    return plugin.process(input, nullptr, BlockPlan::fixed(blockSize));
}

struct Result
{
    double nanosecondsPerFrame = 0.0;
    double realTimeFactor = 0.0;
    bool finite = true;
};

std::optional<Result> runCase(const Options& options, const Case& c, const juce::AudioBuffer<float>& noise)
{
    juce::String error;
    auto plugin = loadCase(options, c, error);
    if (plugin == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", c.name.toRawUTF8(), error.toRawUTF8());
        return std::nullopt;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto output = renderForBenchmark(*plugin, noise, c.blockSize);
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Result result;
    const double frames = noise.getNumSamples();
    result.nanosecondsPerFrame = elapsed * 1.0e9 / frames;
    result.realTimeFactor = (frames / benchmarkRate) / elapsed;
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (int n = 0; n < output.getNumSamples(); ++n)
            result.finite = result.finite && std::isfinite(output.getSample(channel, n));
    return result;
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
        else if (argument == "--only")
            options.only = next();
        else if (argument == "--no-peer")
            options.peer = false;
        else
        {
            std::fprintf(stderr, "usage: sinewhorl-benchmark [--bundle PATH] [--seconds S] [--no-peer]"
                                 " [--only ALGORITHM:OVERSAMPLING:BLOCK]\n");
            return false;
        }
    }
    return options.seconds > 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    std::vector<Case> cases;
    if (options.only.isNotEmpty())
    {
        const auto single = parseCase(options.only);
        if (!single)
            return 2;
        cases.push_back(*single);
    }
    else
        cases = allCases(options.peer);

    auto spec = defaultSignal(SignalKind::whiteNoise, benchmarkRate, options.seconds, 2);
    const auto noise = makeSignal(spec);

    std::printf("%.0f s of stereo white noise at %.0f Hz\n\n", options.seconds, benchmarkRate);
    std::printf("| plug-in / algorithm | oversampling | block | ns per stereo frame | real-time factor |\n");
    std::printf("|---|---|---|---|---|\n");
    int failures = 0;
    for (const auto& c : cases)
    {
        const auto result = runCase(options, c, noise);
        if (!result)
        {
            ++failures;
            continue;
        }
        std::printf("| %s | %s | %d | %.1f | %.0f |%s\n", c.name.toRawUTF8(),
                    c.algorithm == 0 ? "-" : (c.oversampling ? "4x" : "off"), c.blockSize, result->nanosecondsPerFrame,
                    result->realTimeFactor, result->finite ? "" : " NON-FINITE OUTPUT");
        std::fflush(stdout);
        failures += result->finite ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
