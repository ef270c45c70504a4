#include "Processor.h"

#include "PositiveZeros.h"

// Silence at rest costs nothing: when a slice of input is all +0 and one processed sample of +0
// would leave every block of the chain exactly as it is and put out +0, every sample of the slice
// would do the same, so the chain and the oversamplers are skipped: the slice stays +0, which is
// what down-sampling would give, and only the meters are published, with the values that sample
// gives. The output filters are skipped on the same terms, or run as usual. The chain decides
// for its blocks (ProcessingChain::restsOnSilence), the output filters for theirs.

bool Processor::inputIsSilent(const BlockChannels& channels, int start, int length) const noexcept
{
    for (int c = 0; c < channels.mainCount; ++c)
        if (!allPositiveZeros(channels.main[c] + start, (std::size_t) length))
            return false;
    if (!channels.keyIsMain)
        for (int c = 0; c < channels.keyCount; ++c)
            if (!allPositiveZeros(channels.key[c] + start, (std::size_t) length))
                return false;
    return true;
}

bool Processor::outputFiltersRestOnSilence(const ParameterSnapshot& snapshot) noexcept
{
    return chain.outputFilters().atRest(snapshot.filterDc, snapshot.filterUltrasonics);
}

bool Processor::skipSilentChain(const BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                                bool firstBlock) noexcept
{
    // Not the first block, which sets the filters up, and only a stereo block of +0.
    if (firstBlock || channels.mainCount != 2 || !inputIsSilent(channels, start, length))
        return false;

    // Oversampled, +0 in gives +0 at the processing rate only from histories of +0 (the
    // half-band filters' centre taps are positive).
    const bool keyUnused = channels.keyIsMain || keyOversamplerIdle;
    if (snapshot.oversampling &&
        !(oversampler->holdsOnlyPositiveZeros() && (keyUnused || sideChainOversampler->holdsOnlyPositiveZeros())))
        return false;

    BlockMeters meters {};
    const double rate = snapshot.oversampling ? (double) oversampledRate : (double) hostSampleRate;
    if (!chain.restsOnSilence(snapshot, rate, meters))
        return false;

    // What the processed slice would have left: an unused key oversampler marked idle.
    if (snapshot.oversampling && channels.keyIsMain)
        keyOversamplerIdle = true;
    updateMeters(meters);
    return true;
}
