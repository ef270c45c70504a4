/*
 * Measures per-channel peak and RMS of a buffer from a start sample onward, and turns linear
 * levels into decibels, with negative infinity for zero.
 */
#include "SignalStats.h"

#include <cmath>
#include <limits>

std::vector<ChannelStats> measureChannels(const juce::AudioBuffer<float>& buffer, int startSample)
{
    std::vector<ChannelStats> result;
    // An out-of-range start is clamped: -5 becomes 0, and a start past the end leaves `count` at 0
    // so rms is 0.
    const int first = juce::jlimit(0, buffer.getNumSamples(), startSample);
    const int count = buffer.getNumSamples() - first;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        ChannelStats stats;
        double sumOfSquares = 0.0;
        const float* samples = buffer.getReadPointer(channel);
        for (int index = first; index < buffer.getNumSamples(); ++index)
        {
            const double value = samples[index];
            // Non-finite samples are flagged and left out of peak and sum, but they still count in
            // the RMS divisor.
            if (!std::isfinite(value))
            {
                stats.allFinite = false;
                continue;
            }
            stats.peak = std::max(stats.peak, std::abs(value));
            sumOfSquares += value * value;
        }
        stats.rms = count > 0 ? std::sqrt(sumOfSquares / count) : 0.0;
        result.push_back(stats);
    }
    return result;
}

double toDecibels(double linear)
{
    // For example 0.5 gives 20 × log10(0.5) ≈ -6.02 dB; zero and negative values give negative
    // infinity.
    return linear > 0.0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}
