// Measures one oversampler, up- and down-sampling stereo noise at the processor's settings:
// the framework's or the project's own. Under callgrind (tools/benchmark.sh) the instructions
// per stereo frame compare the two without timing noise.

#include "engine/HalfBandOversampler.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace
{
// Times one oversampler, chosen by --oversampler, on seeded stereo noise. main reads the options,
// builds the framework's oversampler, a scalar-lane half-band one or the project's default, each
// with two channels and two stages, and hands it to run. run prepares it for the block size, fills
// both channels with noise and times renderForBenchmark. That function steps through the buffers a
// block at a time: it up-samples, scales the up-sampled block and down-samples back into the same
// buffers. The time is printed per stereo frame.
constexpr std::size_t channels = 2;
constexpr std::size_t stages = 2;
constexpr double rate = 48000.0;

using Framework = juce::dsp::Oversampling<float>;

// Up, a light touch on the up-sampled block (as the chain would), down: block after block.
template <typename Oversampler>
__attribute__((noinline)) void renderForBenchmark(Oversampler& oversampler, std::vector<float>& left,
                                                  std::vector<float>& right, int blockSize)
{
    const int length = (int) left.size();
    for (int start = 0; start < length; start += blockSize)
    {
        // The last block may be shorter: 2 s at 48 kHz is 96000 frames, which at block 512 gives
        // 187 full blocks and a final one of 256.
        const int size = std::min(blockSize, length - start);
        float* pointers[channels] = { left.data() + start, right.data() + start };
        juce::dsp::AudioBlock<float> block(pointers, channels, (std::size_t) size);
        auto up = oversampler.processSamplesUp(block);
        up.multiplyBy(0.5f);
        // Down-sampling writes into the same buffers, so each block's input is used up once it has
        // been processed.
        oversampler.processSamplesDown(block);
    }
}

template <typename Oversampler> double run(Oversampler& oversampler, double seconds, int blockSize)
{
    oversampler.initProcessing((std::size_t) blockSize);
    // A fixed seed gives the same noise on every run, so callgrind counts repeat from one run to
    // the next.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> left((std::size_t)(seconds * rate)), right(left.size());
    for (std::size_t n = 0; n < left.size(); ++n)
    {
        left[n] = noise(random);
        right[n] = noise(random);
    }

    const auto start = std::chrono::steady_clock::now();
    renderForBenchmark(oversampler, left, right, blockSize);
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 96000 frames rendered in 4.8 ms give 50 ns per stereo frame.
    return elapsed * 1.0e9 / (double) left.size();
}
} // namespace

int main(int argc, char** argv)
{
    std::string which = "ours";
    double seconds = 2.0;
    int blockSize = 512;
    // Options come in pairs. An unknown flag is skipped together with its value, and a last flag
    // with no value is ignored.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--oversampler") == 0)
            which = argv[i + 1];
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--block") == 0)
            blockSize = std::atoi(argv[i + 1]);
    }
    // atof and atoi give 0 for unreadable text, so a bad number is caught by this check.
    if (seconds <= 0.0 || blockSize < 1 || (which != "ours" && which != "scalar" && which != "framework"))
    {
        std::fprintf(stderr, "usage: sinewhorl-oversampler-benchmark [--oversampler ours|scalar|framework]"
                             " [--seconds S] [--block N]\n");
        return 2;
    }

    double nanoseconds = 0.0;
    if (which == "framework")
    {
        // The last two arguments turn maximum quality on and integer latency off.
        Framework framework(channels, stages, Framework::filterHalfBandFIREquiripple, true, false);
        nanoseconds = run(framework, seconds, blockSize);
    }
    else if (which == "scalar")
    {
        BasicHalfBandOversampler<PlainLanes<float, 4>> scalar(channels, stages);
        nanoseconds = run(scalar, seconds, blockSize);
    }
    else
    {
        HalfBandOversampler ours(channels, stages);
        nanoseconds = run(ours, seconds, blockSize);
    }
    std::printf("%s oversampler, block %d: %.1f ns per stereo frame\n", which.c_str(), blockSize, nanoseconds);
    return 0;
}
