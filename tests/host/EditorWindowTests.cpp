#include "HostFixture.h"
#include "VirtualDisplay.h"

namespace
{
// The project's host showing the plug-in's window on a display, for as long as it was asked to.
class HostWithWindow
{
public:
    HostWithWindow(const VirtualDisplay& display, const juce::File& configFolder, double seconds)
    {
        started = process.start(
            juce::StringArray { "env", "DISPLAY=" + juce::String(display.name),
                                "XDG_CONFIG_HOME=" + configFolder.getFullPathName(), SINEWHORL_HOST_PROGRAM, "editor",
                                sinewhorlBundle().getFullPathName(), "--seconds", juce::String(seconds) },
            juce::ChildProcess::wantStdOut);
    }

    // The editor's top-left corner on the screen, as the host reports it once the window is up.
    std::optional<juce::Point<int>> editorPosition()
    {
        const auto lineComplete = [this]
        { return output.fromFirstOccurrenceOf("editor: ", false, false).containsChar('\n'); };
        // One byte at a time: the framework's read waits until it has all the bytes asked for,
        // and the host prints nothing more until the window closes.
        while (started && !lineComplete())
        {
            char c = 0;
            if (process.readProcessOutput(&c, 1) != 1)
                return std::nullopt;
            output += juce::String::charToString((juce::juce_wchar)(unsigned char) c);
        }
        if (!lineComplete())
            return std::nullopt;
        const auto line =
            output.fromFirstOccurrenceOf("editor: ", false, false).upToFirstOccurrenceOf("\n", false, false);
        const auto corner = line.fromFirstOccurrenceOf(" at ", false, false);
        return juce::Point<int>(corner.upToFirstOccurrenceOf(",", false, false).getIntValue(),
                                corner.fromFirstOccurrenceOf(",", false, false).trim().getIntValue());
    }

    // Everything the host printed, once it has closed the window and ended.
    juce::String finish()
    {
        output += process.readAllProcessOutput();
        finished = process.waitForProcessToFinish(120000) && process.getExitCode() == 0;
        return output;
    }

    bool started = false;
    bool finished = false;

private:
    juce::ChildProcess process;
    juce::String output;
};

// Runs xdotool on the display; false if it fails or takes longer than half a minute.
bool runXdotool(const VirtualDisplay& display, const juce::StringArray& arguments)
{
    juce::StringArray command { "env", "DISPLAY=" + juce::String(display.name), SINEWHORL_XDOTOOL };
    command.addArray(arguments);
    juce::ChildProcess xdotool;
    if (!xdotool.start(command, 0))
        return false;
    if (xdotool.waitForProcessToFinish(30000))
        return xdotool.getExitCode() == 0;
    xdotool.kill();
    return false;
}

// Waits until the X server shows a window of that name: only then do clicks reach it.
bool waitForWindow(const VirtualDisplay& display, const juce::String& name)
{
    return runXdotool(display, { "search", "--sync", "--onlyvisible", "--name", name });
}

// A real click of the first mouse button at a point of the screen, through the X server.
bool clickOnScreen(const VirtualDisplay& display, juce::Point<int> point)
{
    return runXdotool(display, { "mousemove", "--sync", juce::String(point.x), juce::String(point.y), "click", "1" });
}

// The value the host printed for a parameter, by its display name ("  5  Algorithm   6 ").
std::optional<double> printedValue(const juce::String& output, const juce::String& displayName)
{
    for (const auto& line : juce::StringArray::fromLines(output))
    {
        auto rest = line.trimStart().fromFirstOccurrenceOf("  ", false, false);
        if (rest.startsWith(displayName + " "))
            return rest.substring(displayName.length()).trim().getDoubleValue();
    }
    return std::nullopt;
}

juce::Image resourcePicture(const char* fileName)
{
    return juce::ImageFileFormat::loadFrom(juce::File(SINEWHORL_RESOURCES_DIR).getChildFile(fileName));
}

// The mean difference per colour channel of the window's area of the screen and a picture drawn at
// the window's size, outside the knobs and the meter column, which change while the window is open.
double differenceFromPicture(const juce::Image& screen, juce::Point<int> windowTopLeft, const juce::Image& picture)
{
    juce::Image expected(juce::Image::RGB, 680, 640, true);
    {
        juce::Graphics g(expected);
        g.drawImage(picture, expected.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    const juce::Rectangle<int> changing[] = { { 575, 0, 105, 640 } };

    double sum = 0.0;
    long count = 0;
    for (int y = 0; y < 640; y += 2)
        for (int x = 0; x < 680; x += 2)
        {
            if (changing[0].contains(x, y))
                continue;
            const auto a = screen.getPixelAt(windowTopLeft.x + x, windowTopLeft.y + y);
            const auto b = expected.getPixelAt(x, y);
            sum += std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
                   std::abs(a.getBlue() - b.getBlue());
            count += 3;
        }
    return sum / (double) count;
}
} // namespace

// The project's host opens the plug-in's real window, as a DAW does, on an X server: the window
// has the editor's size and shows the main page.
TEST(EditorWindow, TheHostOpensThePluginWindowOnTheScreen)
{
    const VirtualDisplay display;
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";

    const auto work = juce::File::createTempFile("editor-window");
    ASSERT_TRUE(work.createDirectory());
    const auto shot = work.getChildFile("screen.png");

    juce::ChildProcess host;
    ASSERT_TRUE(host.start(juce::StringArray { "env", "DISPLAY=" + juce::String(display.name),
                                               "XDG_CONFIG_HOME=" + work.getFullPathName(), SINEWHORL_HOST_PROGRAM,
                                               "editor", sinewhorlBundle().getFullPathName(), "--seconds", "2",
                                               "--screenshot", shot.getFullPathName() },
                           juce::ChildProcess::wantStdOut));
    const auto output = host.readAllProcessOutput();
    ASSERT_TRUE(host.waitForProcessToFinish(120000));
    ASSERT_EQ(host.getExitCode(), 0u) << output;

    // "editor: 680 x 640 at X, Y"
    const auto line = output.fromFirstOccurrenceOf("editor: ", false, false).upToFirstOccurrenceOf("\n", false, false);
    auto numbers = juce::StringArray::fromTokens(line.retainCharacters("0123456789 "), " ", "");
    numbers.removeEmptyStrings();
    ASSERT_EQ(numbers.size(), 4) << output;
    EXPECT_EQ(numbers[0].getIntValue(), 680);
    EXPECT_EQ(numbers[1].getIntValue(), 640);
    const juce::Point<int> topLeft(numbers[2].getIntValue(), numbers[3].getIntValue());

    const auto screen = juce::ImageFileFormat::loadFrom(shot);
    ASSERT_TRUE(screen.isValid());
    ASSERT_TRUE(screen.getBounds().contains(juce::Rectangle<int>(topLeft.x, topLeft.y, 680, 640)));
    EXPECT_LT(differenceFromPicture(screen, topLeft, resourcePicture("main.png")), 2.0);
    EXPECT_GT(differenceFromPicture(screen, topLeft, resourcePicture("settings.png")), 8.0);

    work.deleteRecursively();
}

// A user's clicks in the real window, through the X server, reach the host: the settings tab and
// the OFF tile turn oversampling off (and the latency with it), the main tab returns, the Analog
// tile and the third preset ring choose that preset.
TEST(EditorWindow, AUsersClicksInTheWindowReachTheHost)
{
    const VirtualDisplay display;
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    const auto work = juce::File::createTempFile("editor-clicks");
    ASSERT_TRUE(work.createDirectory());

    HostWithWindow host(display, work, 5.0);
    ASSERT_TRUE(host.started);
    const auto editor = host.editorPosition();
    ASSERT_TRUE(editor.has_value()) << host.finish();
    ASSERT_TRUE(waitForWindow(display, "Sinewhorl"));

    // Centres of the regions, in window units.
    const juce::Point<int> clicks[] = {
        { 523, 39 },  // settings tab
        { 74, 172 },  // oversampling OFF
        { 261, 39 },  // main tab
        { 74, 270 },  // the Analog tile
        { 219, 569 }, // preset ring 3
    };
    for (const auto& click : clicks)
        ASSERT_TRUE(clickOnScreen(display, *editor + click)) << "xdotool failed";

    const auto output = host.finish();
    ASSERT_TRUE(host.finished) << output;
    EXPECT_TRUE(output.contains("latency: 0\n")) << output;
    EXPECT_EQ(printedValue(output, "Oversampling"), 0.0) << output;
    EXPECT_EQ(printedValue(output, "Algorithm"), 6.0) << output;
    EXPECT_EQ(printedValue(output, "Preset"), 3.0) << output;
    // The Analog tile's third factory preset, as the host sees it.
    EXPECT_EQ(printedValue(output, "Attack Time"), 25.0) << output;
    EXPECT_EQ(printedValue(output, "Release Time"), 80.0) << output;

    work.deleteRecursively();
}
