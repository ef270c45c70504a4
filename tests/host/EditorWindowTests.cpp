#include "HostFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// An X server of the test's own. It takes a display number well away from ":0", which programs
// without DISPLAY connect to, and reports through -displayfd once it accepts connections; a
// number already taken makes it exit, and the next one is tried.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        juce::Random random;
        for (int attempt = 0; attempt < 10 && name.empty(); ++attempt)
            start(firstDisplay + random.nextInt(displayRange));
    }

    ~VirtualDisplay() { stop(); }

    std::string name;

private:
    static constexpr int firstDisplay = 200;
    static constexpr int displayRange = 800;

    void start(int number)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;

        pid = fork();
        if (pid == 0)
        {
            close(pipeEnds[0]);
            const auto display = ":" + std::to_string(number);
            const auto fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);

        std::string reported;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            reported += c;
        close(pipeEnds[0]);

        if (reported.empty())
            stop();
        else
            name = ":" + reported;
    }

    void stop()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    pid_t pid = -1;
};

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
