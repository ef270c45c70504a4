/*
 * Lists the program lists a VST3 plug-in's component publishes through its unit information, with
 * each list's programs by name. `readVst3ProgramLists` finds the component, queries its unit
 * interface, and reads every list index through `readList` before releasing the interface.
 */
#include "Vst3Programs.h"
#include "Vst3Component.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
juce::String fromString128(const Steinberg::Vst::String128& text)
{
    // Stops at the first zero or at 128 characters, so a field with no terminator is still read
    // within its bounds.
    size_t length = 0;
    while (length < 128 && text[length] != 0)
        ++length;
    const auto* start = reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(text);
    return juce::String(juce::CharPointer_UTF16(start), length);
}

Vst3ProgramList readList(Steinberg::Vst::IUnitInfo& units, Steinberg::int32 listIndex)
{
    Steinberg::Vst::ProgramListInfo info {};
    if (units.getProgramListInfo(listIndex, info) != Steinberg::kResultOk)
        return { -1, {}, {} };

    Vst3ProgramList list { static_cast<int>(info.id), fromString128(info.name), {} };
    for (Steinberg::int32 program = 0; program < info.programCount; ++program)
    {
        Steinberg::Vst::String128 name {};
        // The call's result is not checked; the name buffer starts zeroed, so a failed call adds
        // an empty name.
        units.getProgramName(info.id, program, name);
        list.programs.add(fromString128(name));
    }
    return list;
}
} // namespace

std::vector<Vst3ProgramList> readVst3ProgramLists(juce::AudioPluginInstance& instance)
{
    std::vector<Vst3ProgramList> lists;
    auto* component = vst3ComponentOf(instance);
    if (component == nullptr)
        return lists;

    void* queried = nullptr;
    // A non-VST3 instance or a component without unit information gives an empty result.
    if (component->queryInterface(Steinberg::Vst::IUnitInfo::iid, &queried) != Steinberg::kResultOk ||
        queried == nullptr)
        return lists;

    auto* units = static_cast<Steinberg::Vst::IUnitInfo*>(queried);
    for (Steinberg::int32 index = 0; index < units->getProgramListCount(); ++index)
        lists.push_back(readList(*units, index));
    // Released after every list is read, balancing the reference the query added.
    units->release();
    return lists;
}
