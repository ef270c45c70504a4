/*
 * Inspects a VST3 module without JUCE's plug-in hosting. It loads the module's library, records
 * which entry and exit functions it exports, and calls the entry function. It reads the factory
 * and its classes through the class-info records each factory version offers, then calls the exit
 * function. A second factory is requested while the first is still held, and the two are compared
 * by their text descriptions. Helpers turn the fixed-size char8 and char16 arrays of the SDK
 * records into strings, and `Released` drops each factory reference when its scope ends.
 */
#include "Vst3Factory.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using InitDllFunction = bool (*)();

#if JUCE_WINDOWS
// Where the library sits inside a bundle, and its extension, for this platform.
const char* const moduleFolder = "x86_64-win";
const char* const moduleExtension = ".vst3";
#else
const char* const moduleFolder = "x86_64-linux";
const char* const moduleExtension = ".so";
#endif

// Why the platform refused the library, read right after the failed load.
juce::String lastLoadError()
{
#if JUCE_WINDOWS
    return "Windows error " + juce::String(static_cast<int>(GetLastError()));
#else
    // `dlerror` reports only the most recent failure, so this must run directly after the failed
    // open.
    const char* text = dlerror();
    return text != nullptr ? juce::String(text) : juce::String();
#endif
}

template <size_t size> juce::String fromChar8(const Steinberg::char8 (&text)[size])
{
    // `strnlen` stops at the array's end, so a name filling the whole field without a terminator
    // is still read within bounds.
    return juce::String::fromUTF8(text, static_cast<int>(strnlen(text, size)));
}

template <size_t size> juce::String fromChar16(const Steinberg::char16 (&text)[size])
{
    // A UTF-16 field is likewise measured up to its first zero or its full size, whichever comes
    // first.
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
        // A null object is skipped, so a failed query can be held here safely.
        if (object != nullptr)
            object->release();
    }
};

template <typename Interface> Interface* queryFactory(Steinberg::IPluginFactory& factory)
{
    void* result = nullptr;
    // On success the returned interface carries its own reference, which the caller must release.
    if (factory.queryInterface(Interface::iid, &result) != Steinberg::kResultOk)
        return nullptr;
    return static_cast<Interface*>(result);
}

void readWideInfo(Steinberg::IPluginFactory3& factory, Steinberg::int32 index, Vst3ClassInfo& info)
{
    // The record is zero-initialised, and the wide fields are set only when the factory answers
    // for this index.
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
    // The version 2 record is used when the factory offers it; otherwise the basic record supplies
    // id, category, name and cardinality only.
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
        // The result is not checked, so a failed call leaves the zeroed record's empty strings and
        // zero id.
        factory.getClassInfo(index, &basic);
        info.classIdBytes = bytesOf(basic.cid);
        info.category = fromChar8(basic.category);
        info.name = fromChar8(basic.name);
        info.cardinality = basic.cardinality;
    }
    // The text id is derived from the stored bytes, so both paths give the same form.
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

    // Both wider interfaces are queried once for the whole loop; either can be null, and
    // `Released` drops them after the loop.
    Released<Steinberg::IPluginFactory2> factory2 { queryFactory<Steinberg::IPluginFactory2>(factory) };
    Released<Steinberg::IPluginFactory3> factory3 { queryFactory<Steinberg::IPluginFactory3>(factory) };
    // The class count is read again on each pass.
    for (Steinberg::int32 index = 0; index < factory.countClasses(); ++index)
        result.classes.push_back(readClass(factory, factory2.object, factory3.object, index));
    return result;
}

void readExports(juce::DynamicLibrary& library, Vst3ModuleReport& report)
{
    // Exports are recorded before the entry function runs, so they are known even if entry fails.
    report.exportsGetPluginFactory = library.getFunction("GetPluginFactory") != nullptr;
    report.exportsModuleEntry = library.getFunction("ModuleEntry") != nullptr;
    report.exportsModuleExit = library.getFunction("ModuleExit") != nullptr;
    report.exportsInitDll = library.getFunction("InitDll") != nullptr;
    report.exportsExitDll = library.getFunction("ExitDll") != nullptr;
}

template <typename Function> Function functionIn(juce::DynamicLibrary& library, const char* name)
{
    return reinterpret_cast<Function>(library.getFunction(name));
}

// What a host calls before anything else: ModuleEntry with the library's handle on Linux,
// InitDll on Windows. True when the module exports neither.
bool enterModule(juce::DynamicLibrary& library)
{
    // ModuleEntry is preferred when both functions exist; a module that exports neither counts as
    // entered.
    if (const auto moduleEntry = functionIn<ModuleEntryFunction>(library, "ModuleEntry"))
        return moduleEntry(library.getNativeHandle());
    if (const auto initDll = functionIn<InitDllFunction>(library, "InitDll"))
        return initDll();
    return true;
}

// The counterpart of enterModule, after the host's last release.
void exitModule(juce::DynamicLibrary& library)
{
    // ExitDll shares ModuleExit's signature, so one function type serves both.
    if (const auto moduleExit = functionIn<ModuleExitFunction>(library, "ModuleExit"))
        moduleExit();
    else if (const auto exitDll = functionIn<ModuleExitFunction>(library, "ExitDll"))
        exitDll();
}

void readFactories(GetFactoryFunction getFactory, Vst3ModuleReport& report)
{
    // The first factory stays held while the second is requested, so the report shows whether the
    // module returns one shared object or a new one.
    Released<Steinberg::IPluginFactory> first { getFactory() };
    if (first.object == nullptr)
    {
        report.error = "GetPluginFactory returned no factory";
        return;
    }
    report.factory = readFactory(*first.object);
    // `loaded` is set only once a factory has been read.
    report.loaded = true;

    Released<Steinberg::IPluginFactory> second { getFactory() };
    // A second call that returns null leaves both comparison flags false.
    if (second.object == nullptr)
        return;
    report.secondFactoryIsSameObject = second.object == first.object;
    // The two factories agree when every field in their text descriptions matches.
    report.secondFactoryAgrees = describeFactory(readFactory(*second.object)) == describeFactory(report.factory);
}
} // namespace

juce::File vst3LibraryInBundle(const juce::File& bundle)
{
    // The module file itself, as the framework's hosting on Windows is given it.
    if (bundle.existsAsFile())
        return bundle;

    // For a bundle folder "Foo.vst3" on Linux this gives Foo.vst3/Contents/x86_64-linux/Foo.so.
    return bundle.getChildFile("Contents")
        .getChildFile(moduleFolder)
        .getChildFile(bundle.getFileNameWithoutExtension() + moduleExtension);
}

juce::String classIdToString(const std::array<std::uint8_t, 16>& bytes)
{
    // A group size of 0 puts no separators between bytes, so 16 bytes give 32 upper-case hex
    // digits, for example bytes 0x0A 0xFF giving "0AFF…".
    return juce::String::toHexString(bytes.data(), static_cast<int>(bytes.size()), 0).toUpperCase();
}

Vst3ModuleReport inspectVst3Module(const juce::File& bundle)
{
    Vst3ModuleReport report;
    report.library = vst3LibraryInBundle(bundle);

    juce::DynamicLibrary library;
    // When the open fails, `error` names the library path and the platform's reason, and no export
    // flags are set.
    if (!library.open(report.library.getFullPathName()))
    {
        report.error = "cannot load " + report.library.getFullPathName() + ": " + lastLoadError();
        return report;
    }
    readExports(library, report);

    // The factory function is looked up before entry, but it is called only after entry succeeds.
    const auto getFactory = functionIn<GetFactoryFunction>(library, "GetPluginFactory");
    // A failed entry returns without calling the exit function.
    if (!enterModule(library))
    {
        report.error = "the module's entry function failed";
        return report;
    }

    if (getFactory == nullptr)
        report.error = "the module exports no GetPluginFactory";
    else
        readFactories(getFactory, report);

    // Exit runs after `readFactories` has returned, so every factory reference taken there has
    // already been released.
    exitModule(library);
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

    // Each line is prefixed with the class's index, for example "class 0 id: …".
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
