#include "CommandSupport.h"
#include "DisplayConnection.h"

#include <ostream>

namespace
{
// A host's plug-in window: the plug-in's editor as its content, sized by the editor.
class PluginWindow : public juce::DocumentWindow
{
public:
    PluginWindow(const juce::String& title, juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow(title, juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar(false);
        setContentNonOwned(&editor, true);
        setTopLeftPosition(windowPosition, windowPosition);
        setVisible(true);
    }

    void closeButtonPressed() override { closed = true; }

    bool closed = false;

private:
    static constexpr int windowPosition = 40;
};

bool writePng(const juce::Image& image, const juce::File& file, std::ostream& err)
{
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream))
        return true;
    err << "error: cannot write " << file.getFullPathName() << "\n";
    return false;
}
} // namespace

int runEditor(const EditorRequest& request, std::ostream& out, std::ostream& err)
{
    auto plugin = loadForCommand(request.plugin, err);
    if (plugin == nullptr)
        return 1;

    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->instance().createEditorIfNeeded());
    if (editor == nullptr)
    {
        err << "error: the plug-in has no editor\n";
        return 1;
    }

    auto window = std::make_unique<PluginWindow>(plugin->identity().name, *editor);
    constexpr int stepMs = 50;
    for (int elapsed = 0; elapsed < (int) (request.seconds * 1000.0) && !window->closed; elapsed += stepMs)
        HostedPlugin::runMessageLoop(stepMs);

    const auto bounds = editor->getScreenBounds();
    out << "editor: " << bounds.getWidth() << " x " << bounds.getHeight() << " at " << bounds.getX() << ", "
        << bounds.getY() << "\n";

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

    // The editor goes while its window is still on the screen: a plug-in's view is taken out of
    // the window it was attached to, not out of a destroyed one.
    editor.reset();
    window.reset();
    HostedPlugin::runMessageLoop(stepMs);
    return result;
}
