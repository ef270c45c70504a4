#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <vector>

// The window frame and run loop a Linux VST3 host gives a plug-in's view, kept the way the
// VST3 SDK's own editor host keeps them: one entry per registration, holding a reference to the
// handler, a second registration of a descriptor already watched refused, and each withdrawal
// of a handler dropping one entry only. The host runs the loop itself (`run`), calling the
// handlers whose descriptors have input and the timers that are due, on the calling thread.
class FakeHostFrame final : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop
{
public:
    struct EventEntry
    {
        Steinberg::Linux::IEventHandler* handler = nullptr;
        int descriptor = -1;
    };

    FakeHostFrame() = default;
    ~FakeHostFrame();

    FakeHostFrame(const FakeHostFrame&) = delete;
    FakeHostFrame& operator=(const FakeHostFrame&) = delete;

    // Runs the loop for about this long; returns how many handler calls it made.
    int run(std::chrono::milliseconds duration);

    const std::vector<EventEntry>& eventEntries() const { return events; }
    std::size_t timerCount() const { return timers.size(); }

    // Drops what is still registered without calling or releasing it: after a failed check, the
    // plug-in objects behind the entries may be gone.
    void abandonEntries();

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor descriptor) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    // The frame lives on the test's stack; references to it are not counted.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    struct TimerEntry
    {
        Steinberg::Linux::ITimerHandler* handler = nullptr;
        std::chrono::milliseconds interval {};
        std::chrono::steady_clock::time_point due {};
    };

    int callReadyHandlers(std::chrono::milliseconds wait);
    int callDueTimers();

    std::vector<EventEntry> events;
    std::vector<TimerEntry> timers;
};
