#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

// One class a VST3 module's factory offers, read from PClassInfo2 and, where the factory has it,
// from the UTF-16 record PClassInfoW.
struct Vst3ClassInfo
{
    std::array<std::uint8_t, 16> classIdBytes {};
    juce::String classId; // the 16 bytes as 32 upper-case hexadecimal digits, in stored order
    juce::String category;
    juce::String name;
    juce::String subCategories;
    juce::String vendor;
    juce::String version;
    juce::String sdkVersion;
    std::int32_t cardinality = 0;
    std::uint32_t classFlags = 0;

    bool hasWideInfo = false;
    juce::String wideCategory;
    juce::String wideName;
    juce::String wideSubCategories;
    juce::String wideVendor;
    juce::String wideVersion;
    juce::String wideSdkVersion;
};

struct Vst3FactoryInfo
{
    juce::String vendor;
    juce::String url;
    juce::String email;
    std::int32_t flags = 0;
    std::vector<Vst3ClassInfo> classes;
};

// What a host learns from a VST3 module by loading its library and asking its factory directly.
struct Vst3ModuleReport
{
    bool loaded = false;
    juce::String error;
    juce::File library;
    bool exportsGetPluginFactory = false;
    bool exportsModuleEntry = false;
    bool exportsModuleExit = false;
    bool exportsInitDll = false;
    bool exportsExitDll = false;
    Vst3FactoryInfo factory;
    // A second GetPluginFactory call while the first factory is still held.
    bool secondFactoryAgrees = false;
    bool secondFactoryIsSameObject = false;
};

// The module library inside a bundle: Contents/x86_64-linux/<bundle name>.so on Linux,
// Contents/x86_64-win/<bundle name>.vst3 on Windows; a module file is its own library.
juce::File vst3LibraryInBundle(const juce::File& bundle);

Vst3ModuleReport inspectVst3Module(const juce::File& bundle);

juce::String classIdToString(const std::array<std::uint8_t, 16>& bytes);

// The factory and its classes as plain text, one field per line.
juce::String describeFactory(const Vst3FactoryInfo& factory);
