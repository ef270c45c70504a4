#include "CommandSupport.h"
#include "DisplayConnection.h"
#include "PluginWindow.h"
#include "RealTimePlayback.h"

#include <ostream>

namespace
{
constexpr double editorSampleRate = 48000.0;
constexpr int editorBlockSize = 512;
constexpr double playedSignalSeconds = 8.0; // repeated for as long as the window is open

bool writePng(const juce::Image& image, const juce::File& file, std::ostream& err)
{
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream))
        return true;
    err << "error: cannot write " << file.getFullPathName() << "\n";
    return false;
}

void printEditorBounds(const juce::AudioProcessorEditor& editor, std::ostream& out)
{
    const auto bounds = editor.getScreenBounds();
    out << "editor: " << bounds.getWidth() << " x " << bounds.getHeight() << " at " << bounds.getX() << ", "
        << bounds.getY() << std::endl; // at once: a user (or a test) clicks into it while it is open
}
} // namespace

int runEditor(const EditorRequest& request, std::ostream& out, std::ostream& err)
{
    auto plugin = loadForCommand(request.plugin, err);
    if (plugin == nullptr)
        return 1;

    // Prepared as a DAW prepares the plug-ins of a session, so what the window changes (the
    // latency among it) is what a host would see.
    plugin->prepare(editorSampleRate, editorBlockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->instance().createEditorIfNeeded());
    if (editor == nullptr)
    {
        err << "error: the plug-in has no editor\n";
        return 1;
    }

    auto window = std::make_unique<PluginWindow>(plugin->identity().name, *editor);
    constexpr int stepMs = 50;
    HostedPlugin::runMessageLoop(stepMs); // the window appears on the screen
    printEditorBounds(*editor, out);

    std::unique_ptr<RealTimePlayback> playback;
    if (request.signal.has_value())
        playback = std::make_unique<RealTimePlayback>(
            plugin->instance(),
            makeSignal(defaultSignal(*request.signal, editorSampleRate, playedSignalSeconds,
                                     plugin->instance().getMainBusNumInputChannels())),
            editorSampleRate, editorBlockSize);

    HostedPlugin::runMessageLoop((int) (request.seconds * 1000.0), [&window] { return window->isClosed(); });

    int result = 0;
    if (request.screenshot.has_value())
    {
        juce::String error;
        const auto screen = captureScreen(error);
        if (screen.has_value() && writePng(*screen, *request.screenshot, err))
            out << "screenshot: " << request.screenshot->getFullPathName() << "\n";
        else
        {
            if (!screen.has_value())
                err << "error: " << error << "\n";
            result = 1;
        }
    }

    playback.reset();

    // The editor goes while its window is still on the screen: a plug-in's view is taken out of
    // the window it was attached to, not out of a destroyed one.
    editor.reset();
    window.reset();
    HostedPlugin::runMessageLoop(stepMs);

    // What the host holds now that the window is closed: whatever the user did in it.
    out << "latency: " << plugin->latencySamples() << "\n";
    printParameterValues(*plugin, out);
    return result;
}
