#include "FakeHostFrame.h"
#include "VirtualDisplay.h"
#include "Vst3Instance.h"
#include "Vst3Module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that the headers above use as names.
#include <X11/Xlib.h>

// The plug-in's view hosted directly through the VST3 interfaces, in a host whose run loop keeps
// one entry per registration and drops one entry per withdrawal, as the VST3 SDK's editor host
// does, on an X server of the test's own with no window manager and no other client.

namespace
{
constexpr std::chrono::milliseconds openTime { 500 };
constexpr std::chrono::milliseconds afterClosing { 200 };
constexpr unsigned hostWindowWidth = 680;
constexpr unsigned hostWindowHeight = 640;

// Every X protocol error any connection of the process receives. Xlib's own handler would end
// the process at the first; a host that keeps that handler is ended the same way.
class XErrorLog
{
public:
    XErrorLog()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        log().clear();
        previous = XSetErrorHandler(record);
    }
    ~XErrorLog() { XSetErrorHandler(previous); }

    XErrorLog(const XErrorLog&) = delete;
    XErrorLog& operator=(const XErrorLog&) = delete;

    static std::vector<std::string> errors()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        return log();
    }

private:
    static int record(Display* display, XErrorEvent* event)
    {
        char text[256] = {};
        XGetErrorText(display, event->error_code, text, sizeof(text));
        const std::lock_guard<std::mutex> lock(mutex());
        log().push_back(std::string(text) + " (request " + std::to_string((int) event->request_code) + ", resource " +
                        std::to_string(event->resourceid) + ")");
        return 0;
    }

    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }

    static std::vector<std::string>& log()
    {
        static std::vector<std::string> instance;
        return instance;
    }

    XErrorHandler previous = nullptr;
};

std::set<int> watchedDescriptors(const FakeHostFrame& host)
{
    std::set<int> descriptors;
    for (const auto& entry : host.eventEntries())
        descriptors.insert(entry.descriptor);
    return descriptors;
}

std::string describe(const FakeHostFrame& host)
{
    std::string text;
    for (const auto& entry : host.eventEntries())
        text += " descriptor " + std::to_string(entry.descriptor);
    return text.empty() ? "nothing registered" : "still registered:" + text;
}

class EditorViewInAHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
        // The plug-in's framework opens its own connection to the display the environment names.
        setenv("DISPLAY", display.name.c_str(), 1);
        connection = XOpenDisplay(display.name.c_str());
        ASSERT_NE(connection, nullptr);

        const char* bundle = std::getenv("SINEWHORL_BUNDLE");
        ASSERT_NE(bundle, nullptr) << "SINEWHORL_BUNDLE is not set";
        module = std::make_unique<Vst3Module>(juce::File(juce::String::fromUTF8(bundle)));
        ASSERT_NE(module->factory, nullptr) << module->error;
    }

    void TearDown() override
    {
        module.reset();
        if (connection != nullptr)
            XCloseDisplay(connection);
    }

    // The view attached to a window of the host's own, as a host shows an editor.
    void open(Steinberg::IPlugView& view, FakeHostFrame& host)
    {
        const auto root = DefaultRootWindow(connection);
        const auto window = XCreateSimpleWindow(connection, root, 0, 0, hostWindowWidth, hostWindowHeight, 0, 0, 0);
        XMapWindow(connection, window);
        XSync(connection, False);

        ASSERT_EQ(view.setFrame(&host), Steinberg::kResultOk);
        ASSERT_EQ(view.isPlatformTypeSupported(Steinberg::kPlatformTypeX11EmbedWindowID), Steinberg::kResultTrue);
        ASSERT_EQ(view.attached(reinterpret_cast<void*>(window), Steinberg::kPlatformTypeX11EmbedWindowID),
                  Steinberg::kResultTrue);
    }

    // After a failed check the plug-in's handlers that are still registered may be gone: the
    // host forgets them rather than call or release them.
    static void close(Steinberg::IPtr<Steinberg::IPlugView>& view, FakeHostFrame& host)
    {
        view->removed();
        view->setFrame(nullptr);
        if (!host.eventEntries().empty())
        {
            ADD_FAILURE() << "after the view was removed, " << describe(host);
            host.abandonEntries();
        }
        view = nullptr;
    }

    const VirtualDisplay display;
    const XErrorLog xErrors;
    Display* connection = nullptr;
    std::unique_ptr<Vst3Module> module;
};
} // namespace

// While the view is open every descriptor the plug-in watches has an event handler of its own in
// the host's run loop; once it is removed nothing of the plug-in is left there, so the host has
// no handler of the plug-in to call, and none to release after the module is unloaded.
TEST_F(EditorViewInAHost, RemovingTheViewWithdrawsEveryRegistration)
{
    Vst3Instance instance(*module);
    ASSERT_TRUE(instance.ready) << instance.error;
    FakeHostFrame host;
    auto view = instance.createEditorView();
    ASSERT_NE(view, nullptr);
    open(*view, host);

    EXPECT_GT(host.run(openTime), 0) << "no event of the plug-in came through the host's run loop";
    std::set<Steinberg::Linux::IEventHandler*> handlers;
    for (const auto& entry : host.eventEntries())
        handlers.insert(entry.handler);
    // Its message queue and its connection to the X server at least.
    EXPECT_GE(host.eventEntries().size(), 2u);
    EXPECT_EQ(handlers.size(), host.eventEntries().size()) << "a handler registered for several descriptors";

    close(view, host);
    EXPECT_EQ(host.timerCount(), 0u);
    EXPECT_EQ(host.run(afterClosing), 0);
}

// Two instances' views in one host share its run loop: closing the first leaves the second every
// descriptor registered, and its repaints and timers keep coming through the loop.
TEST_F(EditorViewInAHost, ClosingOneOfTwoViewsLeavesTheOtherItsEvents)
{
    Vst3Instance first(*module), second(*module);
    ASSERT_TRUE(first.ready) << first.error;
    ASSERT_TRUE(second.ready) << second.error;
    FakeHostFrame host;
    auto firstView = first.createEditorView();
    auto secondView = second.createEditorView();
    ASSERT_NE(firstView, nullptr);
    ASSERT_NE(secondView, nullptr);
    open(*firstView, host);
    open(*secondView, host);
    host.run(openTime);
    const auto watched = watchedDescriptors(host);

    firstView->removed();
    firstView->setFrame(nullptr);
    firstView = nullptr;
    EXPECT_EQ(watchedDescriptors(host), watched) << describe(host);
    EXPECT_GT(host.run(openTime), 0) << "the view still open gets no events";

    close(secondView, host);
}

// What other clients of the X server made of the window manager's atoms once the plug-in had
// started and before its window opened.
struct ServerHistory
{
    const char* name;
    std::vector<const char*> atomsMadeMeanwhile;
};

// A window manager starting makes these (the ones the framework's window code asks for).
const std::vector<const char*> windowManagerAtoms {
    "WM_PROTOCOLS",
    "WM_TAKE_FOCUS",
    "WM_DELETE_WINDOW",
    "WM_STATE",
    "WM_CHANGE_STATE",
    "_NET_WM_PING",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_ALLOWED_ACTIONS",
    "_NET_WM_ACTION_CLOSE",
    "_NET_FRAME_EXTENTS",
    "_NET_WORKAREA",
    "_MOTIF_WM_HINTS",
    "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
};

const ServerHistory serverHistories[] = {
    { "NoWindowManager", {} },
    { "AWindowManagerStartingMeanwhile", windowManagerAtoms },
};

void PrintTo(const ServerHistory& history, std::ostream* stream)
{
    *stream << history.name;
}

class EditorViewOnAFreshServer : public EditorViewInAHost, public ::testing::WithParamInterface<ServerHistory>
{
};

// The plug-in's window is created, shown and closed without one X error whether or not the
// window manager's atoms existed when the plug-in started: with Xlib's default handler, as most
// hosts keep it, any error ends the host.
TEST_P(EditorViewOnAFreshServer, TheWindowCausesNoXError)
{
    Vst3Instance instance(*module);
    ASSERT_TRUE(instance.ready) << instance.error;
    auto names = GetParam().atomsMadeMeanwhile;
    std::vector<Atom> made(names.size());
    if (!names.empty())
        XInternAtoms(connection, const_cast<char**>(names.data()), (int) names.size(), False, made.data());
    XSync(connection, False);

    FakeHostFrame host;
    auto view = instance.createEditorView();
    ASSERT_NE(view, nullptr);
    open(*view, host);
    host.run(openTime);
    close(view, host);
    XSync(connection, False);

    std::string errors;
    for (const auto& error : XErrorLog::errors())
        errors += "\n  " + error;
    EXPECT_TRUE(errors.empty()) << "X errors:" << errors;
}

INSTANTIATE_TEST_SUITE_P(Histories, EditorViewOnAFreshServer, ::testing::ValuesIn(serverHistories),
                         [](const auto& history) { return std::string(history.param.name); });
