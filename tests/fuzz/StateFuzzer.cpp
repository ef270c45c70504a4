// Bytes a project hands the plug-in as its saved state: restored or refused, then saved and
// restored again, on one real processor.

#include "FuzzSupport.h"

#include "engine/Processor.h"

namespace
{
// Kept until the process ends, as the framework is.
Processor* processor = nullptr;
juce::MemoryBlock defaultState;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    initialiseFrameworkOnce();
    processor = new Processor();
    processor->getStateInformation(defaultState);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input starts from the same parameters, so a finding replays on its own.
    processor->setStateInformation(defaultState.getData(), static_cast<int>(defaultState.getSize()));
    processor->setStateInformation(data, static_cast<int>(size));

    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    return 0;
}
