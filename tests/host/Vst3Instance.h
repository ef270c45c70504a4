#pragma once

#include "Vst3Module.h"

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

// One instance of a VST3 module's plug-in, made from the module's factory as a host makes it:
// the component and its edit controller created, initialised and connected to each other. On
// destruction they are disconnected, terminated and released. `ready` says whether every step
// worked; `error` says which did not.
class Vst3Instance
{
public:
    explicit Vst3Instance(const Vst3Module& module);
    ~Vst3Instance();

    Vst3Instance(const Vst3Instance&) = delete;
    Vst3Instance& operator=(const Vst3Instance&) = delete;

    // The controller's editor view, not yet attached; null when it offers none.
    Steinberg::IPtr<Steinberg::IPlugView> createEditorView();

    bool ready = false;
    juce::String error;

private:
    bool create(const Vst3Module& module);
    bool connect();

    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
    bool componentInitialised = false;
    bool controllerInitialised = false;
    bool connected = false;
};
