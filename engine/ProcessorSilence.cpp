#include "Processor.h"

#include "Algorithms.h"
#include "GainComputerDispatch.h"
#include "Lanes.h"
#include "PositiveZeros.h"

#include <cstring>

// Silence at rest costs nothing: when a slice of input is all +0 and one processed sample of +0
// would leave every piece of the chain's state exactly as it is and put out +0, every sample of
// the slice would do the same, so the chain and the oversamplers are skipped: the slice stays +0,
// which is what down-sampling would give, and only the meters are published, with the values
// that sample gives. The output filters are skipped on the same terms, or run as usual. Each
// test runs that one sample through the very code of the stage, on the state itself, and
// compares the state bit for bit before and after; a state that moved is put back.

namespace
{
// The bytes of some records, kept to compare with and to put back.
template <typename Record, std::size_t Count> struct SavedRecords
{
    static_assert(std::is_trivially_copyable_v<Record>);
    unsigned char bytes[sizeof(Record) * Count];

    explicit SavedRecords(const Record* records) noexcept { std::memcpy(bytes, records, sizeof bytes); }
    bool unchanged(const Record* records) const noexcept { return std::memcmp(bytes, records, sizeof bytes) == 0; }
    void restore(Record* records) const noexcept { std::memcpy(records, bytes, sizeof bytes); }
};

// Runs `step` and answers whether it left every record as it found it; if not, it puts them back.
template <typename Step, typename... Saved> bool leavesUnchanged(Step step, Saved... saved) noexcept
{
    // Each `saved` is {records, SavedRecords copy}.
    step();
    const bool same = (saved.second.unchanged(saved.first) && ...);
    if (!same)
        (saved.second.restore(saved.first), ...);
    return same;
}

template <typename Record, std::size_t Count>
std::pair<Record*, SavedRecords<Record, Count>> keep(std::vector<Record>& records) noexcept
{
    return { records.data(), SavedRecords<Record, Count>(records.data()) };
}
} // namespace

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

bool Processor::chainRestsOnSilence(const ParameterSnapshot& snapshot, double rate,
                                    std::array<double, MeterSlot::count>& meters) noexcept
{
    float silence[2] = { 0.0f, 0.0f };
    float* main[2] = { &silence[0], &silence[1] };
    const float zero = 0.0f;
    ChainRun probe { { main[0], main[1] }, { &zero, &zero }, 1, rate, snapshot };

    constexpr std::size_t both = 2;
    const bool same = leavesUnchanged(
        [&]
        {
            withGainComputer(snapshot.algorithm,
                             [&](auto computer) { runChain<StereoDoubles, decltype(computer)>(probe, meters); });
        },
        keep<ChannelState, both>(channelStates), keep<SmoothedBiquad, both>(tiltFilters),
        keep<SmoothedBiquad, both>(sideChainEq), keep<SmoothedBiquad, both>(sideChainEqToMain),
        keep<SmoothedBiquad, both>(blackScholesPreFilters), keep<EnvelopeSmoother, both>(rmsSmoothers),
        std::pair { blackScholesVolatility.data(), SavedRecords<double, both>(blackScholesVolatility.data()) });
    return same && allPositiveZeros(silence, both);
}

bool Processor::outputFiltersRestOnSilence(const ParameterSnapshot& snapshot) noexcept
{
    float silence[2] = { 0.0f, 0.0f };
    float* channels[2] = { &silence[0], &silence[1] };
    juce::dsp::AudioBlock<float> probe(channels, 2, 1);

    constexpr std::size_t both = 2;
    const bool same =
        leavesUnchanged([&] { applyOutputFilters(probe, snapshot.filterDc, snapshot.filterUltrasonics); },
                        keep<DcBlockerState, both>(dcBlockers), keep<SmoothedBiquad, both>(ultrasonicFilters));
    return same && allPositiveZeros(silence, both);
}

bool Processor::skipSilentChain(const BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                                bool firstBlock) noexcept
{
    // Only a state the next sample cannot move qualifies: not the first block (it sets the
    // filters up), no fade and no smoothing under way, no redesign due, and not "Chaos", whose
    // delay lines keep turning.
    const bool quiet = !firstBlock && channels.mainCount == 2 && snapshot.algorithm != Algorithm::chaos &&
                       fadeGain.load(std::memory_order_relaxed) == 1.0 && smoothingSettled &&
                       SmoothedParameters::sameTargets(snapshot, smoothingTarget) &&
                       snapshot.feedbackTilt == (double) lastTilt && snapshot.sideChainMode == lastSideChainMode;
    if (!quiet || !inputIsSilent(channels, start, length))
        return false;

    // Oversampled, +0 in gives +0 at the processing rate only from histories of +0 (the
    // half-band filters' centre taps are positive).
    const bool keyUnused = channels.keyIsMain || keyOversamplerIdle;
    if (snapshot.oversampling &&
        !(oversampler->holdsOnlyPositiveZeros() && (keyUnused || sideChainOversampler->holdsOnlyPositiveZeros())))
        return false;

    std::array<double, MeterSlot::count> meters {};
    const double rate = snapshot.oversampling ? (double) oversampledRate : (double) hostSampleRate;
    if (!chainRestsOnSilence(snapshot, rate, meters))
        return false;

    // What the processed slice would have left: an unused key oversampler marked idle.
    if (snapshot.oversampling && channels.keyIsMain)
        keyOversamplerIdle = true;
    for (int channel = 0; channel < 2; ++channel)
        meters[(size_t) MeterSlot::detectorLevel(channel)] = decibelsToGain(channelStates[(size_t) channel].envelopeDb);
    updateMeters(meters);
    return true;
}
