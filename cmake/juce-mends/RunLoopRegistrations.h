#pragma once

#include "DescriptorEventHandler.h"

#include <pluginterfaces/gui/iplugview.h>

#include <set>
#include <utility>
#include <vector>

namespace sinewhorl
{
// The plug-in's registrations with a host's run loop: an event handler of its own for each file
// descriptor the plug-in's event loop watches.
//
// The interface withdraws a handler, never a descriptor. A host may keep one entry per
// registration and drop one entry per withdrawal (the VST3 SDK's own editor host does): a single
// handler registered for several descriptors and withdrawn once then stays registered, and the
// host goes on calling it and releases it after the module is gone. With a handler per
// descriptor, each withdrawal matches exactly one registration, in a host of either kind.
class RunLoopRegistrations
{
public:
    RunLoopRegistrations() = default;

    RunLoopRegistrations(Steinberg::Linux::IRunLoop* runLoop, Steinberg::Linux::IEventHandler& target,
                         const std::vector<int>& descriptors)
        : loop(runLoop)
    {
        for (const auto descriptor : descriptors)
            add(target, descriptor);
    }

    RunLoopRegistrations(RunLoopRegistrations&& other) noexcept { swap(other); }

    // The registrations held before end up in `other`, and are withdrawn when it goes.
    RunLoopRegistrations& operator=(RunLoopRegistrations&& other) noexcept
    {
        swap(other);
        return *this;
    }

    RunLoopRegistrations(const RunLoopRegistrations&) = delete;
    RunLoopRegistrations& operator=(const RunLoopRegistrations&) = delete;

    ~RunLoopRegistrations()
    {
        for (auto* handler : handlers)
        {
            loop->unregisterEventHandler(handler);
            forget(*handler);
        }
    }

private:
    void add(Steinberg::Linux::IEventHandler& target, int descriptor)
    {
        auto* handler = new DescriptorEventHandler(target);
        if (loop->registerEventHandler(handler, descriptor) == Steinberg::kResultOk)
            handlers.push_back(handler);
        else
            forget(*handler);
    }

    static void forget(DescriptorEventHandler& handler)
    {
        handler.detach();
        handler.release();
    }

    void swap(RunLoopRegistrations& other) noexcept
    {
        std::swap(loop, other.loop);
        std::swap(handlers, other.handlers);
    }

    Steinberg::Linux::IRunLoop* loop = nullptr;
    std::vector<DescriptorEventHandler*> handlers;
};

// Every open view of every instance in the module adds its host's run loop once and removes it
// once when it closes. Erasing by value would forget the loop for all of them at the first close,
// leaving the views still open without events in a host that gives them all the same loop.
template <typename RunLoop> void forgetOneRunLoop(std::multiset<RunLoop*>& runLoops, RunLoop* runLoop)
{
    if (const auto found = runLoops.find(runLoop); found != runLoops.end())
        runLoops.erase(found);
}
} // namespace sinewhorl
