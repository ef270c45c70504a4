#pragma once

#include "engine/Processor.h"

// The one way tests look at a processor's inner state or call its internal operations; the
// processor names this struct its friend, so nothing else outside it can.
struct ProcessorTestAccess
{
    static int hostSampleRate(const Processor& p) { return p.hostSampleRate; }
    static std::uint64_t oversampledRate(const Processor& p) { return p.oversampledRate; }
    // The four delay lines of "Chaos": both lines of the left channel, then of the right.
    static std::vector<const ModulatedDelay*> modulatedDelays(const Processor& p)
    {
        std::vector<const ModulatedDelay*> lines;
        for (std::size_t channel = 0; channel < 2; ++channel)
            for (const auto* line : { &p.chain.chaosDelays(channel).a, &p.chain.chaosDelays(channel).b })
                lines.push_back(line);
        return lines;
    }
    static void resetDspState(Processor& p) { p.resetDspState(); }
    static float parameterValue(const Processor& p, int number) { return p.getParameterValue(number); }
    static ParameterSnapshot makeParameterSnapshot(const Processor& p) { return p.makeParameterSnapshot(); }
    // Whether the chain would skip a block of +0 handed in now (the chain at rest), and whether
    // the output filters would.
    static bool chainSkipsSilentBlock(Processor& p, juce::AudioBuffer<float>& silentBlock)
    {
        const auto snapshot = p.makeParameterSnapshot();
        const auto channels = p.chooseChannels(silentBlock, snapshot);
        return p.skipSilentChain(channels, 0, silentBlock.getNumSamples(), snapshot, false);
    }
    static bool outputFiltersRest(Processor& p) { return p.outputFiltersRestOnSilence(p.makeParameterSnapshot()); }
    // The chain over blocks of the caller's choice of channels, as the block frame runs it.
    static void processDsp(Processor& p, juce::dsp::AudioBlock<float> main, juce::dsp::AudioBlock<float> key,
                           double rate, bool firstBlock)
    {
        p.processDsp(main, key, rate, p.makeParameterSnapshot(), firstBlock);
    }
    // The wet fade gain, which the processor lowers when it starts afresh and raises block by block.
    static double fadeGain(const Processor& p) { return p.chain.fade(); }
    static void setFadeGain(Processor& p, double gain) { p.chain.setFade(gain); }
    static void updateMeters(Processor& p, const std::array<double, MeterSlot::count>& values)
    {
        p.updateMeters(values);
    }
};
