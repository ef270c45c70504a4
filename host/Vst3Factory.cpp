#include "Vst3Factory.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>
#include <dlfcn.h>

namespace
{
using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();

template <size_t size> juce::String fromChar8(const Steinberg::char8 (&text)[size])
{
    return juce::String::fromUTF8(text, static_cast<int>(strnlen(text, size)));
}

template <size_t size> juce::String fromChar16(const Steinberg::char16 (&text)[size])
{
    size_t length = 0;
    while (length < size && text[length] != 0)
        ++length;
    const auto* start = reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(text);
    return juce::String(juce::CharPointer_UTF16(start), length);
}

std::array<std::uint8_t, 16> bytesOf(const Steinberg::TUID& id)
{
    std::array<std::uint8_t, 16> bytes {};
    std::memcpy(bytes.data(), id, bytes.size());
    return bytes;
}

// Releases a COM-style object when leaving scope.
template <typename Interface> struct Released
{
    Interface* object = nullptr;
    ~Released()
    {
        if (object != nullptr)
            object->release();
    }
};

template <typename Interface> Interface* queryFactory(Steinberg::IPluginFactory& factory)
{
    void* result = nullptr;
    if (factory.queryInterface(Interface::iid, &result) != Steinberg::kResultOk)
        return nullptr;
    return static_cast<Interface*>(result);
}

void readWideInfo(Steinberg::IPluginFactory3& factory, Steinberg::int32 index, Vst3ClassInfo& info)
{
    Steinberg::PClassInfoW wide {};
    if (factory.getClassInfoUnicode(index, &wide) != Steinberg::kResultOk)
        return;
    info.hasWideInfo = true;
    info.wideCategory = fromChar8(wide.category);
    info.wideName = fromChar16(wide.name);
    info.wideSubCategories = fromChar8(wide.subCategories);
    info.wideVendor = fromChar16(wide.vendor);
    info.wideVersion = fromChar16(wide.version);
    info.wideSdkVersion = fromChar16(wide.sdkVersion);
}

Vst3ClassInfo readClass(Steinberg::IPluginFactory& factory, Steinberg::IPluginFactory2* factory2,
                        Steinberg::IPluginFactory3* factory3, Steinberg::int32 index)
{
    Vst3ClassInfo info;
    Steinberg::PClassInfo2 full {};
    if (factory2 != nullptr && factory2->getClassInfo2(index, &full) == Steinberg::kResultOk)
    {
        info.classIdBytes = bytesOf(full.cid);
        info.category = fromChar8(full.category);
        info.name = fromChar8(full.name);
        info.subCategories = fromChar8(full.subCategories);
        info.vendor = fromChar8(full.vendor);
        info.version = fromChar8(full.version);
        info.sdkVersion = fromChar8(full.sdkVersion);
        info.cardinality = full.cardinality;
        info.classFlags = full.classFlags;
    }
    else
    {
        Steinberg::PClassInfo basic {};
        factory.getClassInfo(index, &basic);
        info.classIdBytes = bytesOf(basic.cid);
        info.category = fromChar8(basic.category);
        info.name = fromChar8(basic.name);
        info.cardinality = basic.cardinality;
    }
    info.classId = classIdToString(info.classIdBytes);

    if (factory3 != nullptr)
        readWideInfo(*factory3, index, info);
    return info;
}

Vst3FactoryInfo readFactory(Steinberg::IPluginFactory& factory)
{
    Vst3FactoryInfo result;
    Steinberg::PFactoryInfo info {};
    if (factory.getFactoryInfo(&info) == Steinberg::kResultOk)
    {
        result.vendor = fromChar8(info.vendor);
        result.url = fromChar8(info.url);
        result.email = fromChar8(info.email);
        result.flags = info.flags;
    }

    Released<Steinberg::IPluginFactory2> factory2 { queryFactory<Steinberg::IPluginFactory2>(factory) };
    Released<Steinberg::IPluginFactory3> factory3 { queryFactory<Steinberg::IPluginFactory3>(factory) };
    for (Steinberg::int32 index = 0; index < factory.countClasses(); ++index)
        result.classes.push_back(readClass(factory, factory2.object, factory3.object, index));
    return result;
}

void readExports(void* handle, Vst3ModuleReport& report)
{
    report.exportsGetPluginFactory = dlsym(handle, "GetPluginFactory") != nullptr;
    report.exportsModuleEntry = dlsym(handle, "ModuleEntry") != nullptr;
    report.exportsModuleExit = dlsym(handle, "ModuleExit") != nullptr;
    report.exportsInitDll = dlsym(handle, "InitDll") != nullptr;
    report.exportsExitDll = dlsym(handle, "ExitDll") != nullptr;
}

void readFactories(GetFactoryFunction getFactory, Vst3ModuleReport& report)
{
    Released<Steinberg::IPluginFactory> first { getFactory() };
    if (first.object == nullptr)
    {
        report.error = "GetPluginFactory returned no factory";
        return;
    }
    report.factory = readFactory(*first.object);
    report.loaded = true;

    Released<Steinberg::IPluginFactory> second { getFactory() };
    if (second.object == nullptr)
        return;
    report.secondFactoryIsSameObject = second.object == first.object;
    report.secondFactoryAgrees = describeFactory(readFactory(*second.object)) == describeFactory(report.factory);
}
} // namespace

juce::File vst3LibraryInBundle(const juce::File& bundle)
{
    return bundle.getChildFile("Contents")
        .getChildFile("x86_64-linux")
        .getChildFile(bundle.getFileNameWithoutExtension() + ".so");
}

juce::String classIdToString(const std::array<std::uint8_t, 16>& bytes)
{
    return juce::String::toHexString(bytes.data(), static_cast<int>(bytes.size()), 0).toUpperCase();
}

Vst3ModuleReport inspectVst3Module(const juce::File& bundle)
{
    Vst3ModuleReport report;
    report.library = vst3LibraryInBundle(bundle);

    void* handle = dlopen(report.library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        report.error = "cannot load " + report.library.getFullPathName() + ": " + juce::String(dlerror());
        return report;
    }
    readExports(handle, report);

    // A host calls ModuleEntry before anything else and ModuleExit after its last release.
    const auto moduleEntry = reinterpret_cast<ModuleEntryFunction>(dlsym(handle, "ModuleEntry"));
    const auto moduleExit = reinterpret_cast<ModuleExitFunction>(dlsym(handle, "ModuleExit"));
    const auto getFactory = reinterpret_cast<GetFactoryFunction>(dlsym(handle, "GetPluginFactory"));

    if (moduleEntry != nullptr && !moduleEntry(handle))
        report.error = "ModuleEntry failed";
    else if (getFactory == nullptr)
        report.error = "the module exports no GetPluginFactory";
    else
        readFactories(getFactory, report);

    if (moduleExit != nullptr && moduleEntry != nullptr)
        moduleExit();
    dlclose(handle);
    return report;
}

juce::String describeFactory(const Vst3FactoryInfo& factory)
{
    juce::String text;
    text << "factory vendor: " << factory.vendor << "\n"
         << "factory url: " << factory.url << "\n"
         << "factory email: " << factory.email << "\n"
         << "factory flags: " << factory.flags << "\n"
         << "classes: " << static_cast<int>(factory.classes.size()) << "\n";

    for (size_t index = 0; index < factory.classes.size(); ++index)
    {
        const auto& info = factory.classes[index];
        const juce::String prefix = "class " + juce::String(static_cast<int>(index)) + " ";
        text << prefix << "id: " << info.classId << "\n"
             << prefix << "category: " << info.category << "\n"
             << prefix << "name: " << info.name << "\n"
             << prefix << "sub-categories: " << info.subCategories << "\n"
             << prefix << "vendor: " << info.vendor << "\n"
             << prefix << "version: " << info.version << "\n"
             << prefix << "sdk version: " << info.sdkVersion << "\n"
             << prefix << "cardinality: " << juce::String::toHexString(info.cardinality) << "\n"
             << prefix << "class flags: " << static_cast<int>(info.classFlags) << "\n";
        if (info.hasWideInfo)
            text << prefix << "unicode record: " << info.wideCategory << " | " << info.wideName << " | "
                 << info.wideSubCategories << " | " << info.wideVendor << " | " << info.wideVersion << " | "
                 << info.wideSdkVersion << "\n";
    }
    return text;
}
