#include "AudioTestSupport.h"

#include <random>

// Hostile input at every rate and block pattern a host may use: every output sample must be
// finite and stay within what the soft ceiling allows.
namespace
{
struct RateAndBlocks
{
    double rate;
    BlockPlan plan;
    const char* name;
};

[[maybe_unused]] void PrintTo(const RateAndBlocks& c, std::ostream* out)
{
    *out << c.rate << " Hz, blocks " << c.name;
}

BlockPlan varyingBlocks()
{
    return { { 1, 17, 512, 3, 4096, 64, 1000, 2 } };
}

std::vector<RateAndBlocks> rateAndBlockCases()
{
    std::vector<RateAndBlocks> cases;
    for (double rate : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        cases.push_back({ rate, BlockPlan::fixed(1), "1" });
        cases.push_back({ rate, BlockPlan::fixed(17), "17" });
        cases.push_back({ rate, BlockPlan::fixed(512), "512" });
        cases.push_back({ rate, BlockPlan::fixed(4096), "4096" });
        cases.push_back({ rate, varyingBlocks(), "Varying" });
    }
    return cases;
}

// Random settings across every parameter the audio path reads, the extreme corners included.
void randomiseParameters(HostedPlugin& plugin, std::mt19937& random)
{
    auto pick = [&random](double low, double high)
    {
        std::uniform_int_distribution<int> corner(0, 3);
        const int choice = corner(random);
        if (choice == 0)
            return low;
        if (choice == 1)
            return high;
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto toggle = [&random] { return (double) std::uniform_int_distribution<int>(0, 1)(random); };

    plugin.setParameter("Algorithm", std::uniform_int_distribution<int>(1, 15)(random));
    plugin.setParameter("Kappa", pick(0, 1));
    plugin.setParameter("Gamma", pick(0, 1));
    plugin.setParameter("Lambda", pick(0, 1));
    plugin.setParameter("Theta", pick(1, 20));
    plugin.setParameter("Attack Time", pick(0, 240));
    plugin.setParameter("Release Time", pick(0, 400));
    plugin.setParameter("Ceiling", pick(0.1, 3));
    plugin.setParameter("Mix Wet", pick(0, 1));
    plugin.setParameter("Output Gain", pick(-24, 24));
    plugin.setParameter("Internal Trim", pick(0.1, 2));
    plugin.setParameter("Side Chain Mode", std::uniform_int_distribution<int>(0, 9)(random));
    plugin.setParameter("Side Chain Gain", pick(-36, 36));
    plugin.setParameter("Ext Side Chain", toggle());
    plugin.setParameter("SC EQ to Main", toggle());
    plugin.setParameter("Feedback", pick(0, 1));
    plugin.setParameter("Feedback Tilt", pick(-12, 12));
    plugin.setParameter("Allow Feedback", toggle());
    plugin.setParameter("Stereo Link", pick(0, 1));
    plugin.setParameter("Oversampling", toggle());
    plugin.setParameter("Filter DC", toggle());
    plugin.setParameter("Filter Ultrasonics", toggle());
}

juce::AudioBuffer<float> hostileSignal(int index, double rate, double seconds)
{
    static constexpr SignalKind kinds[] = { SignalKind::whiteNoise, SignalKind::sweep, SignalKind::square,
                                            SignalKind::impulse, SignalKind::dc };
    return signalOf(kinds[index % 5], rate, seconds, 1.0);
}
} // namespace

class Robustness : public HostFixture, public ::testing::WithParamInterface<RateAndBlocks>
{
};

TEST_P(Robustness, FullScaleInputWithRandomSettingsStaysFiniteAndBounded)
{
    const auto& c = GetParam();
    std::mt19937 random(12345u + (unsigned) c.rate + (unsigned) c.plan.sizes.size());
    setParameter("Input Gain", 24.0);
    prepare(c.rate, c.plan.largest());

    // The wet signal is held within the ceiling (at most 3) and the dry part within full
    // scale; the output filters and the down-sampler may ring above that, but not far.
    constexpr double bound = 2.0 * 3.0;
    constexpr int chunks = 8;
    for (int chunk = 0; chunk < chunks; ++chunk)
    {
        randomiseParameters(*plugin, random);
        const auto input = hostileSignal(chunk, c.rate, 0.06);
        const auto output = process(input, &input, c.plan);
        for (const auto& channel : measureChannels(output))
        {
            ASSERT_TRUE(channel.allFinite) << "chunk " << chunk;
            ASSERT_LE(channel.peak, bound) << "chunk " << chunk;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, Robustness, ::testing::ValuesIn(rateAndBlockCases()),
                         [](const auto& testInfo)
                         { return std::to_string((int) testInfo.param.rate) + "Hz_Blocks" + testInfo.param.name; });

// Straight from the chain, without filters or oversampling, the ceiling holds exactly.
TEST_F(Robustness, CeilingHoldsTheWetSignal)
{
    for (double ceiling : { 0.1, 1.0, 3.0 })
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        setNeutral(*plugin);
        setParameter("Ceiling", ceiling);
        setParameter("Input Gain", 24.0);
        setParameter("Output Gain", 24.0);
        setParameter("Internal Trim", 2.0);
        prepare(48000.0, 512);
        const auto output = process(signalOf(SignalKind::square, 48000.0, 0.5, 1.0));
        for (const auto& channel : measureChannels(output))
            EXPECT_LE(channel.peak, (float) ceiling) << "ceiling " << ceiling;
    }
}

// A non-finite input sample gives a finite output, and the processing carries on as if the
// sample had not been there. With the output filters off nothing after the chain would catch
// a non-finite sample, so the chain itself must not let one out.
TEST_F(Robustness, NonFiniteInputSampleIsSurvived)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        for (bool oversampling : { false, true })
            for (bool filters : { true, false })
            {
                const auto clean = signalOf(SignalKind::sine, 48000.0, 1.0, 0.5);
                auto poisoned = clean;
                poisoned.setSample(0, 4000, bad);
                poisoned.setSample(1, 4000, -bad);

                juce::AudioBuffer<float> outputs[2];
                for (int run = 0; run < 2; ++run)
                {
                    plugin = loadSinewhorl();
                    ASSERT_NE(plugin, nullptr);
                    setParameter("Oversampling", oversampling ? 1.0 : 0.0);
                    setParameter("Filter DC", filters ? 1.0 : 0.0);
                    setParameter("Filter Ultrasonics", filters ? 1.0 : 0.0);
                    prepare(48000.0, 512);
                    outputs[run] = process(run == 0 ? clean : poisoned);
                }

                const auto what =
                    juce::String(bad) + (oversampling ? ", oversampling" : "") + (filters ? ", output filters" : "");
                for (const auto& channel : measureChannels(outputs[1]))
                    EXPECT_TRUE(channel.allFinite) << what;
                // Half a second later both runs sound alike again.
                const auto late = measureChannels(outputs[1], 36000);
                const auto reference = measureChannels(outputs[0], 36000);
                for (size_t c = 0; c < 2; ++c)
                    EXPECT_NEAR(decibels(late[c].rms), decibels(reference[c].rms), 0.5) << what << ", channel " << c;
            }
}
