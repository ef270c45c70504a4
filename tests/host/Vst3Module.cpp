/*
 * Loads a VST3 library with dlopen, requires its ModuleEntry and GetPluginFactory exports, calls
 * ModuleEntry with the handle and adopts the factory. Each failed step sets `error` and returns,
 * leaving `factory` null. The destructor releases the factory before ModuleExit and dlclose, since
 * the factory's code lives in the library.
 */
#include "Vst3Module.h"

#include "Vst3Factory.h"

#include <cstring>
#include <dlfcn.h>

namespace
{
using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();

template <typename Function> Function exported(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}
} // namespace

Vst3Module::Vst3Module(const juce::File& bundle)
{
    const auto file = vst3LibraryInBundle(bundle);
    // RTLD_NOW resolves every symbol at open, so unresolved dependencies fail here; RTLD_LOCAL
    // keeps the library's symbols out of later lookups by other libraries.
    library = dlopen(file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        error = "cannot open " + file.getFullPathName() + ": " + juce::String::fromUTF8(dlerror());
        return;
    }
    const auto moduleEntry = exported<ModuleEntryFunction>(library, "ModuleEntry");
    const auto getFactory = exported<GetFactoryFunction>(library, "GetPluginFactory");
    if (moduleEntry == nullptr || getFactory == nullptr)
    {
        error = "the module does not export ModuleEntry and GetPluginFactory";
        return;
    }
    // Kept so ModuleExit is called only when ModuleEntry succeeded.
    entered = moduleEntry(library);
    if (!entered)
    {
        error = "ModuleEntry failed";
        return;
    }
    factory = Steinberg::owned(getFactory());
    if (factory == nullptr)
        error = "GetPluginFactory returned no factory";
}

Vst3Module::~Vst3Module()
{
    factory = nullptr;
    // ModuleExit is optional: it is looked up at teardown and skipped when not exported.
    if (entered)
        if (const auto moduleExit = exported<ModuleExitFunction>(library, "ModuleExit"))
            moduleExit();
    if (library != nullptr)
        dlclose(library);
}

bool Vst3Module::findClass(const char* category, Steinberg::TUID classId) const
{
    // With no factory the loop does not run and the result is false; otherwise the first class of
    // the category wins.
    for (Steinberg::int32 index = 0; factory != nullptr && index < factory->countClasses(); ++index)
    {
        Steinberg::PClassInfo info {};
        if (factory->getClassInfo(index, &info) == Steinberg::kResultOk && std::strcmp(info.category, category) == 0)
        {
            std::memcpy(classId, info.cid, sizeof(Steinberg::TUID));
            return true;
        }
    }
    return false;
}
