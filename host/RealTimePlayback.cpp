/*
 * Plays a looping signal through a processor at real-time pace on its own thread. The constructor
 * starts the thread, and the destructor sets `stopping` and joins it. Each pass fills a block from
 * the signal, processes it, counts it, and sleeps until the next block falls due.
 */
#include "RealTimePlayback.h"

#include <algorithm>
#include <chrono>

RealTimePlayback::RealTimePlayback(juce::AudioProcessor& pluginToPlay, juce::AudioBuffer<float> signalToPlay,
                                   double rate, int samplesPerBlock)
    : plugin(pluginToPlay), signal(std::move(signalToPlay)), sampleRate(rate), blockSize(samplesPerBlock),
      block(std::max(plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), samplesPerBlock)
{
    thread = std::thread([this] { run(); });
}

RealTimePlayback::~RealTimePlayback()
{
    stopping.store(true);
    thread.join();
}

void RealTimePlayback::run()
{
    using Clock = std::chrono::steady_clock;
    // For example, 512 samples at 48000 Hz gives a period of about 10.7 ms.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(blockSize / sampleRate));

    // Blocks fall due at fixed times; a block that is late is played at once, and one late by more
    // than a whole block starts the count afresh rather than racing to catch up.
    auto due = Clock::now();
    while (!stopping.load())
    {
        fillBlock();
        plugin.processBlock(block, midi);
        midi.clear();
        blocks.fetch_add(1, std::memory_order_relaxed);

        due += period;
        const auto now = Clock::now();
        // More than a whole period late resets the schedule to now.
        if (now > due + period)
            due = now;
        std::this_thread::sleep_until(due);
    }
}

void RealTimePlayback::fillBlock()
{
    const int mainInputs = std::min(plugin.getMainBusNumInputChannels(), block.getNumChannels());
    block.clear();
    if (signal.getNumSamples() == 0 || signal.getNumChannels() == 0)
        return;
    for (int done = 0; done < blockSize;)
    {
        // With a 1000-sample signal, position 900 and 512-sample blocks, 100 samples are copied,
        // the position wraps to 0, and 412 more follow.
        const int count = std::min(blockSize - done, signal.getNumSamples() - position);
        for (int channel = 0; channel < mainInputs; ++channel)
            block.copyFrom(channel, done, signal, std::min(channel, signal.getNumChannels() - 1), position, count);
        done += count;
        position = (position + count) % signal.getNumSamples();
    }
}
