// The time the plug-in's editor takes to open, as a DAW opens editors in one process: several
// instances loaded and prepared, their windows opened one after another and left open, then every
// window closed and the first instance's opened again. Per editor: the wall-clock time of the
// host's call that creates the editor and shows its window, and the CPU time the message thread
// spends from that call until the window has been painted (the open's whole cost where a user
// waits). Needs an X display (tools/editor-benchmark.sh runs it under Xvfb).
//   sinewhorl-editor-benchmark [--bundle PATH] [--instances N]

#include "DisplayConnection.h"
#include "HostedPlugin.h"
#include "PluginWindow.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int paintSettleMs = 400; // the first paint of a window comes well within this

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
}

struct OpenWindow
{
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<PluginWindow> window;

    // The editor goes while its window is still on the screen, as a host takes a view out.
    void close()
    {
        editor.reset();
        window.reset();
    }
};

struct OpenCost
{
    double callMs;
    double cpuMs;
};

OpenCost open(HostedPlugin& plugin, OpenWindow& into)
{
    const double cpuBefore = threadCpuMs();
    const double before = juce::Time::getMillisecondCounterHiRes();
    into.editor.reset(plugin.instance().createEditorIfNeeded());
    if (into.editor != nullptr)
        into.window = std::make_unique<PluginWindow>(plugin.identity().name, *into.editor);
    const double call = juce::Time::getMillisecondCounterHiRes() - before;

    HostedPlugin::runMessageLoop(paintSettleMs);
    return { call, threadCpuMs() - cpuBefore };
}

// The message thread's own cost of waiting the same time with nothing to do, taken off each open.
double idleCpuMs()
{
    const double before = threadCpuMs();
    HostedPlugin::runMessageLoop(paintSettleMs);
    return threadCpuMs() - before;
}

void printRow(const char* what, const OpenCost& cost, double idle)
{
    std::printf("| %s | %.1f | %.1f |\n", what, cost.callMs, std::max(0.0, cost.cpuMs - idle));
}

struct Options
{
    juce::String bundle = SINEWHORL_DEFAULT_BUNDLE;
    int instances = 4;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument(argv[i]);
        if (argument == "--bundle" && i + 1 < argc)
            options.bundle = argv[++i];
        else if (argument == "--instances" && i + 1 < argc && juce::String(argv[i + 1]).getIntValue() > 0)
            options.instances = juce::String(argv[++i]).getIntValue();
        else
        {
            std::fprintf(stderr, "usage: sinewhorl-editor-benchmark [--bundle PATH] [--instances N]\n");
            return false;
        }
    }
    return true;
}

// A DAW's own windows are on the screen before a user opens a plug-in's: the host's first window
// (its fonts among it) is not the plug-in's cost.
void showHostsFirstWindow()
{
    juce::DocumentWindow hostWindow("host", juce::Colours::darkgrey, juce::DocumentWindow::closeButton);
    hostWindow.setUsingNativeTitleBar(false);
    hostWindow.setSize(200, 100);
    hostWindow.setVisible(true);
    HostedPlugin::runMessageLoop(paintSettleMs);
}

int measureOpenTimes(std::vector<std::unique_ptr<HostedPlugin>>& plugins, const Options& options)
{
    showHostsFirstWindow();
    const double idle = idleCpuMs();
    std::printf("Opening editors of %d instances in one process (%s)\n\n", options.instances,
                options.bundle.toRawUTF8());
    std::printf("| editor | host's call (ms) | message-thread CPU until painted (ms) |\n|---|---|---|\n");

    std::vector<OpenWindow> windows(plugins.size());
    for (size_t i = 0; i < plugins.size(); ++i)
    {
        const auto cost = open(*plugins[i], windows[i]);
        const auto what = i == 0 ? juce::String("first") : "instance " + juce::String((int) i + 1) + ", others open";
        printRow(what.toRawUTF8(), cost, idle);
    }

    for (auto& window : windows)
        window.close();
    HostedPlugin::runMessageLoop(paintSettleMs);

    printRow("first instance again, all closed", open(*plugins.front(), windows.front()), idle);
    windows.front().close();
    HostedPlugin::runMessageLoop(paintSettleMs);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;

    prepareDisplayConnection();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const int instances = options.instances;
    juce::String error;
    std::vector<std::unique_ptr<HostedPlugin>> plugins;
    plugins.push_back(HostedPlugin::load(options.bundle, error));
    while (plugins.back() != nullptr && (int) plugins.size() < instances)
        plugins.push_back(plugins.front()->loadAnother(error));
    if (plugins.back() == nullptr)
    {
        std::fprintf(stderr, "error: %s\n", error.toRawUTF8());
        return 1;
    }
    for (auto& plugin : plugins)
        plugin->prepare(sampleRate, blockSize);

    return measureOpenTimes(plugins, options);
}
