/*
 * Builds one plug-in instance from a module's factory. It creates and initialises the component,
 * then the controller the component names, and cross-connects their connection points. Flags
 * record each step that succeeded, and the destructor undoes only those steps, in reverse order:
 * disconnect, then terminate the controller, then the component.
 */
#include "Vst3Instance.h"

namespace
{
const char* const componentCategory = "Audio Module Class";

template <typename Interface> Steinberg::IPtr<Interface> queried(Steinberg::FUnknown* object)
{
    void* result = nullptr;
    // queryInterface hands out a reference already counted, so owned() adopts it instead of adding
    // another.
    if (object == nullptr || object->queryInterface(Interface::iid, &result) != Steinberg::kResultOk)
        return nullptr;
    return Steinberg::owned(static_cast<Interface*>(result));
}

template <typename Interface>
Steinberg::IPtr<Interface> created(Steinberg::IPluginFactory& factory, const Steinberg::TUID classId)
{
    void* result = nullptr;
    if (factory.createInstance(classId, Interface::iid, &result) != Steinberg::kResultOk)
        return nullptr;
    return Steinberg::owned(static_cast<Interface*>(result));
}
} // namespace

Vst3Instance::Vst3Instance(const Vst3Module& module)
{
    // Short-circuit: connect runs only after create succeeded, so both objects exist.
    ready = create(module) && connect();
}

Vst3Instance::~Vst3Instance()
{
    if (connected)
    {
        componentConnection->disconnect(controllerConnection);
        controllerConnection->disconnect(componentConnection);
    }
    componentConnection = nullptr;
    controllerConnection = nullptr;
    if (controllerInitialised)
        controller->terminate();
    controller = nullptr;
    if (componentInitialised)
        component->terminate();
    component = nullptr;
}

Steinberg::IPtr<Steinberg::IPlugView> Vst3Instance::createEditorView()
{
    if (!ready)
        return nullptr;
    // createView returns a new reference, adopted with owned() like the other created objects.
    return Steinberg::owned(controller->createView(Steinberg::Vst::ViewType::kEditor));
}

bool Vst3Instance::create(const Vst3Module& module)
{
    Steinberg::TUID componentClass {};
    if (module.factory == nullptr || !module.findClass(componentCategory, componentClass))
    {
        error = "the factory offers no audio component";
        return false;
    }
    component = created<Steinberg::Vst::IComponent>(*module.factory, componentClass);
    if (component == nullptr)
    {
        error = "the factory made no component";
        return false;
    }
    // This flag is set before the controller is attempted, so a later failure still leads to the
    // component being terminated.
    componentInitialised = component->initialize(nullptr) == Steinberg::kResultOk;

    Steinberg::TUID controllerClass {};
    if (!componentInitialised || component->getControllerClassId(controllerClass) != Steinberg::kResultOk)
    {
        error = "the component did not start or names no controller";
        return false;
    }
    controller = created<Steinberg::Vst::IEditController>(*module.factory, controllerClass);
    // initialize is called only on a controller that was actually created.
    controllerInitialised = controller != nullptr && controller->initialize(nullptr) == Steinberg::kResultOk;
    if (!controllerInitialised)
        error = "the controller was not made or did not start";
    return controllerInitialised;
}

bool Vst3Instance::connect()
{
    componentConnection = queried<Steinberg::Vst::IConnectionPoint>(component);
    controllerConnection = queried<Steinberg::Vst::IConnectionPoint>(controller);
    if (componentConnection == nullptr || controllerConnection == nullptr)
    {
        error = "component and controller cannot be connected";
        return false;
    }
    // The flag is set before connecting and the connect results are ignored, so the destructor
    // disconnects both directions whenever both points were found.
    connected = true;
    componentConnection->connect(controllerConnection);
    controllerConnection->connect(componentConnection);
    return true;
}
