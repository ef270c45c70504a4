#include "OutputFilters.h"

#include "DcBlockerLanes.h"
#include "Lanes.h"
#include "SmoothedBiquadLanes.h"

namespace
{
constexpr float ultrasonicCornerHz = 20000.0f;
constexpr float ultrasonicQ = 0.7f;

// The 20 kHz low-pass runs where half the host rate lies at least 10 % above its corner: from
// 44 kHz up, which keeps 44.1 kHz (10.25 %) on the intended design, its poles at radius 0.81.
// Below that the corner crowds half the rate: the poles run out toward the unit circle (they
// reach it at 40 kHz, where the design turns unstable), the low-pass eats into audible content,
// and there is no ultrasonic band left to remove, so the stage passes the signal unchanged.
constexpr int lowestUltrasonicFilterRate = 44000;

bool hasUltrasonicBand(int hostRate) noexcept
{
    return hostRate >= lowestUltrasonicFilterRate;
}
} // namespace

bool OutputFilters::lowPassRuns(bool filterUltrasonics) const noexcept
{
    return filterUltrasonics && hasUltrasonicBand(hostRate);
}

void OutputFilters::setUp() noexcept
{
    for (std::size_t k = 0; k < 2; ++k)
    {
        dc[k].setUp(hostRate);
        if (hasUltrasonicBand(hostRate))
            lowPass[k].design((double) hostRate, ultrasonicCornerHz, ultrasonicQ, 0.0f, ::lowPass);
        lowPass[k].clearHistory();
    }
}

void OutputFilters::reset() noexcept
{
    for (std::size_t k = 0; k < 2; ++k)
    {
        dc[k].reset();
        lowPass[k].reset();
    }
}

bool OutputFilters::atRest(bool filterDc, bool filterUltrasonics) const noexcept
{
    // Silence in gives +0 to each stage in turn, so each stage resting on +0 is the whole test.
    for (std::size_t k = 0; k < 2; ++k)
        if ((filterDc && !dc[k].atRest()) || (lowPassRuns(filterUltrasonics) && !lowPass[k].atRest()))
            return false;
    return true;
}

namespace
{
// Both stages over the block, the channels side by side: per sample the DC stage first, its
// output rounded to float as the block holds it, then the low-pass on that. Each channel's
// samples go through the same steps in the same order as one stage over the whole block and
// then the other.
template <typename D, bool filterDc, bool filterUltrasonics>
void filterBlock(float* const* channels, std::size_t numSamples, DcBlockerLanes<D>& dc,
                 SmoothedBiquadLanes<typename D::Floats>& lowPass) noexcept
{
    for (std::size_t n = 0; n < numSamples; ++n)
    {
        auto x = loadChannels<typename D::Floats>(channels, n);
        if constexpr (filterDc)
            x = toFloats(dc.process(D::fromFloats(x)));
        if constexpr (filterUltrasonics)
            x = lowPass.process(x);
        storeChannels(x, channels, n);
    }
}

template <typename D>
void filterChannels(float* const* channels, std::size_t numSamples, DcBlockerState* const* dcRecords,
                    SmoothedBiquad* const* lowPassRecords, bool filterDc, bool filterUltrasonics) noexcept
{
    auto dc = DcBlockerLanes<D>::load(dcRecords);
    auto lowPass = SmoothedBiquadLanes<typename D::Floats>::load(lowPassRecords);
    if (filterDc && filterUltrasonics)
        filterBlock<D, true, true>(channels, numSamples, dc, lowPass);
    else if (filterDc)
        filterBlock<D, true, false>(channels, numSamples, dc, lowPass);
    else
        filterBlock<D, false, true>(channels, numSamples, dc, lowPass);
    dc.store(dcRecords);
    lowPass.store(lowPassRecords);
}
} // namespace

void OutputFilters::apply(float* const* channels, std::size_t numChannels, std::size_t numSamples, bool filterDc,
                          bool filterUltrasonics) noexcept
{
    filterUltrasonics = lowPassRuns(filterUltrasonics);
    if (!filterDc && !filterUltrasonics)
        return;

    DcBlockerState* dcRecords[2] = { &dc[0], &dc[1] };
    SmoothedBiquad* lowPassRecords[2] = { &lowPass[0], &lowPass[1] };
    if (numChannels >= 2)
        filterChannels<StereoDoubles>(channels, numSamples, dcRecords, lowPassRecords, filterDc, filterUltrasonics);
    else if (numChannels == 1)
        filterChannels<MonoDoubles>(channels, numSamples, dcRecords, lowPassRecords, filterDc, filterUltrasonics);
}
