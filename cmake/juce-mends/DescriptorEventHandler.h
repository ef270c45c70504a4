#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <atomic>

namespace sinewhorl
{
// An event handler that a host's run loop holds for one file descriptor, passing its calls on to
// the plug-in's own handler until it is detached. It counts its references as the interface asks:
// a host may hold it past its withdrawal and release it later, and a detached handler then
// forwards nothing to a plug-in handler that may be gone.
class DescriptorEventHandler final : public Steinberg::Linux::IEventHandler
{
public:
    explicit DescriptorEventHandler(Steinberg::Linux::IEventHandler& target) : target(&target) {}

    DescriptorEventHandler(const DescriptorEventHandler&) = delete;
    DescriptorEventHandler& operator=(const DescriptorEventHandler&) = delete;

    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor descriptor) override
    {
        if (auto* current = target.load())
            current->onFDIsSet(descriptor);
    }

    void detach() { target = nullptr; }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid) ||
            Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Linux::IEventHandler::iid))
        {
            addRef();
            *object = static_cast<Steinberg::Linux::IEventHandler*>(this);
            return Steinberg::kResultOk;
        }
        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ~DescriptorEventHandler() = default;

    std::atomic<Steinberg::Linux::IEventHandler*> target;
    std::atomic<Steinberg::uint32> references { 1 };
};
} // namespace sinewhorl
