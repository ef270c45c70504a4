#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

// A VST3 module loaded the way a host outside the framework loads it: the library opened, its
// ModuleEntry called with the library's handle, its factory taken; on destruction the factory
// released, ModuleExit called and the library closed, in that order. `factory` is null (and
// `error` says why) when any step fails.
class Vst3Module
{
public:
    explicit Vst3Module(const juce::File& bundle);
    ~Vst3Module();

    Vst3Module(const Vst3Module&) = delete;
    Vst3Module& operator=(const Vst3Module&) = delete;

    // The identifier of the first class of that category ("Audio Module Class", "Component
    // Controller Class"); false when the factory has none.
    bool findClass(const char* category, Steinberg::TUID classId) const;

    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
    juce::String error;

private:
    void* library = nullptr;
    bool entered = false;
};
