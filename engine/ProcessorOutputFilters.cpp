#include "Processor.h"

namespace
{
constexpr float ultrasonicCornerHz = 20000.0f;
constexpr float ultrasonicQ = 0.7f;

// At host rates of 44.1 kHz the 20 kHz corner sits just below Nyquist; at 40 kHz and below it
// would pass it and the design would be unstable. Keeping the corner under 0.45 of the rate
// leaves the filter stable at every rate, and unchanged from 44.4 kHz up.
float ultrasonicCorner(int hostRate) noexcept
{
    const float limit = 0.45f * (float) hostRate;
    return ultrasonicCornerHz < limit ? ultrasonicCornerHz : limit;
}
} // namespace

void Processor::setUpOutputFilters(int channel) noexcept
{
    const auto k = (size_t) channel;
    dcBlockers[k].setUp(hostSampleRate);
    ultrasonicFilters[k].design((double) hostSampleRate, ultrasonicCorner(hostSampleRate), ultrasonicQ, 0.0f, lowPass);
    ultrasonicFilters[k].clearHistory();
}

void Processor::applyOutputFilters(juce::dsp::AudioBlock<float> block, bool filterDc, bool filterUltrasonics) noexcept
{
    const size_t channels = block.getNumChannels() < 2 ? block.getNumChannels() : 2;
    const size_t numSamples = block.getNumSamples();

    // The channels share no state, so running each channel through in turn gives the same
    // samples as interleaving them, with the data walked in order.
    if (filterDc)
        for (size_t c = 0; c < channels; ++c)
        {
            float* samples = block.getChannelPointer(c);
            for (size_t n = 0; n < numSamples; ++n)
                samples[n] = (float) dcBlockers[c].process((double) samples[n]);
        }

    if (filterUltrasonics)
        for (size_t c = 0; c < channels; ++c)
        {
            float* samples = block.getChannelPointer(c);
            for (size_t n = 0; n < numSamples; ++n)
                samples[n] = ultrasonicFilters[c].processSample(samples[n]);
        }
}
