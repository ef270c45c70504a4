/*
 * Gives a plug-in's view the host side of a Linux VST3 editor, with all of it run on the calling
 * thread. Each registration appends an entry to `events` or `timers` and takes a reference to its
 * handler. Each withdrawal erases the first entry of that handler and releases it. `run`
 * alternates a bounded `poll` over the watched descriptors with a pass over the due timers.
 * Handlers may register or withdraw during their own calls, so both passes look each entry up
 * again before calling it. The destructor releases whatever is still registered unless
 * `abandonEntries` emptied both lists first.
 */
#include "FakeHostFrame.h"

#include <algorithm>
#include <poll.h>

namespace
{
// Caps each `poll` so that due timers are still checked about every 5 ms and `run` overshoots its
// deadline by little more than that.
constexpr std::chrono::milliseconds longestWait { 5 };

// Returns the first entry with this handler. A handler registered for several descriptors has
// several entries, and each lookup finds only the earliest of them.
template <typename Entries, typename Handler> auto firstEntryOf(Entries& entries, Handler* handler)
{
    return std::find_if(entries.begin(), entries.end(),
                        [handler](const auto& entry) { return entry.handler == handler; });
}
} // namespace

// Gives back the references taken at registration for entries never withdrawn. After
// `abandonEntries` both lists are empty, so nothing is released here.
FakeHostFrame::~FakeHostFrame()
{
    for (auto& entry : events)
        entry.handler->release();
    for (auto& entry : timers)
        entry.handler->release();
}

void FakeHostFrame::abandonEntries()
{
    events.clear();
    timers.clear();
}

// A deadline of 500 ms with no descriptor ever ready makes roughly 100 passes of about 5 ms each.
// A result of 0 means no handler or timer was called in that time.
int FakeHostFrame::run(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    int calls = 0;
    while (std::chrono::steady_clock::now() < end)
        calls += callReadyHandlers(longestWait) + callDueTimers();
    return calls;
}

int FakeHostFrame::callReadyHandlers(std::chrono::milliseconds wait)
{
    // The list of watched descriptors is rebuilt from the current entries on each call. With no
    // entries, `poll` simply sleeps for `wait`. Timeouts and errors both return 0 here.
    std::vector<pollfd> watched;
    for (const auto& entry : events)
        watched.push_back({ entry.descriptor, POLLIN, 0 });
    if (poll(watched.data(), watched.size(), (int) wait.count()) <= 0)
        return 0;

    int calls = 0;
    for (const auto& descriptor : watched)
    {
        // `poll` reports hang-up and error even when they are not requested, and these wake the
        // handler too, so it can see that its descriptor has closed.
        if ((descriptor.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        // A handler may change the entries, so each is looked up again before its call.
        const auto entry = std::find_if(events.begin(), events.end(),
                                        [&](const auto& candidate) { return candidate.descriptor == descriptor.fd; });
        // An entry withdrawn by a handler called earlier in this same pass is skipped.
        if (entry == events.end())
            continue;
        entry->handler->onFDIsSet(descriptor.fd);
        ++calls;
    }
    return calls;
}

int FakeHostFrame::callDueTimers()
{
    // A timer's next due time counts from now, not from its last due time. A late loop therefore
    // makes no burst of catch-up calls: with a 16 ms interval due at 100 ms and checked at 110 ms,
    // the next call is due at 126 ms.
    const auto now = std::chrono::steady_clock::now();
    std::vector<Steinberg::Linux::ITimerHandler*> due;
    for (auto& entry : timers)
        if (entry.due <= now)
        {
            due.push_back(entry.handler);
            entry.due = now + entry.interval;
        }
    int calls = 0;
    // The due handlers are collected before any is called, because `onTimer` may register or
    // withdraw timers, which changes the `timers` vector. A handler withdrawn by an earlier timer
    // in this pass is skipped.
    for (auto* handler : due)
        if (firstEntryOf(timers, handler) != timers.end())
        {
            handler->onTimer();
            ++calls;
        }
    return calls;
}

Steinberg::tresult PLUGIN_API FakeHostFrame::resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return Steinberg::kInvalidArgument;
    return view->onSize(newSize);
}

Steinberg::tresult PLUGIN_API FakeHostFrame::registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                                  Steinberg::Linux::FileDescriptor descriptor)
{
    // A descriptor already watched is refused even when the same handler registers it again. One
    // handler may still watch several different descriptors, each with its own entry and
    // reference.
    const auto watched = std::any_of(events.begin(), events.end(),
                                     [descriptor](const auto& entry) { return entry.descriptor == descriptor; });
    if (handler == nullptr || watched)
        return Steinberg::kInvalidArgument;
    handler->addRef();
    events.push_back({ handler, descriptor });
    return Steinberg::kResultTrue;
}

Steinberg::tresult PLUGIN_API FakeHostFrame::unregisterEventHandler(Steinberg::Linux::IEventHandler* handler)
{
    const auto entry = firstEntryOf(events, handler);
    // Only one entry is dropped, so a handler registered for two descriptors needs two
    // withdrawals. Its reference is released only after the entry is gone.
    if (handler == nullptr || entry == events.end())
        return Steinberg::kResultFalse;
    events.erase(entry);
    handler->release();
    return Steinberg::kResultTrue;
}

Steinberg::tresult PLUGIN_API FakeHostFrame::registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                           Steinberg::Linux::TimerInterval milliseconds)
{
    // A zero interval is refused, since it would make the timer due on every pass. The first call
    // comes one interval after registration.
    if (handler == nullptr || milliseconds == 0)
        return Steinberg::kInvalidArgument;
    handler->addRef();
    const std::chrono::milliseconds interval { milliseconds };
    timers.push_back({ handler, interval, std::chrono::steady_clock::now() + interval });
    return Steinberg::kResultTrue;
}

Steinberg::tresult PLUGIN_API FakeHostFrame::unregisterTimer(Steinberg::Linux::ITimerHandler* handler)
{
    const auto entry = firstEntryOf(timers, handler);
    if (handler == nullptr || entry == timers.end())
        return Steinberg::kResultFalse;
    timers.erase(entry);
    handler->release();
    return Steinberg::kResultTrue;
}

Steinberg::tresult PLUGIN_API FakeHostFrame::queryInterface(const Steinberg::TUID iid, void** object)
{
    // A request for `FUnknown` is answered with the `IPlugFrame` base. No reference is added to
    // the returned pointer, because this frame does not count references.
    if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::IPlugFrame::iid) ||
        Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid))
        *object = static_cast<Steinberg::IPlugFrame*>(this);
    else if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Linux::IRunLoop::iid))
        *object = static_cast<Steinberg::Linux::IRunLoop*>(this);
    else
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    return Steinberg::kResultOk;
}
