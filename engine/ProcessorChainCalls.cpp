/*
 * Converts a slice's JUCE audio blocks into the plain channel pointers and counts the chain takes.
 * It hands them to the processing chain or its output filters, then publishes the meters the chain
 * filled.
 */
#include "Processor.h"

void Processor::processDsp(juce::dsp::AudioBlock<float> mainBlock, juce::dsp::AudioBlock<float> sideChainBlock,
                           double rate, const ParameterSnapshot& snapshot, bool firstBlock) noexcept
{
    // A block is stereo only when both main and key have more than one channel. Otherwise both
    // pointers of each pair repeat channel 0, so a stereo main with a mono key runs one channel.
    const bool stereo = mainBlock.getNumChannels() != 1 && sideChainBlock.getNumChannels() != 1;
    const std::size_t last = stereo ? 1 : 0;
    const ChainRun run { { mainBlock.getChannelPointer(0), mainBlock.getChannelPointer(last) },
                         { sideChainBlock.getChannelPointer(0), sideChainBlock.getChannelPointer(last) },
                         stereo ? 2u : 1u,
                         mainBlock.getNumSamples(),
                         rate };
    BlockMeters meters {};
    chain.process(run, snapshot, firstBlock, meters);
    updateMeters(meters);
}

void Processor::applyOutputFilters(juce::dsp::AudioBlock<float> block, bool filterDc, bool filterUltrasonics) noexcept
{
    float* channels[2] = { block.getChannelPointer(0),
                           block.getNumChannels() > 1 ? block.getChannelPointer(1) : nullptr };
    chain.outputFilters().apply(channels, block.getNumChannels(), block.getNumSamples(), filterDc, filterUltrasonics);
}
