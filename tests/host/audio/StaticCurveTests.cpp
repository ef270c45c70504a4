#include "AudioTestSupport.h"

// With a steady input and a feed-forward detector, the reduction settles on the static curve:
// none up to the -24 dB threshold, (L + 24)(1 - 1/theta) dB above it.
namespace
{
constexpr double theta = 4.0;

double expectedReductionDb(double levelDb)
{
    return levelDb <= -24.0 ? 0.0 : (levelDb + 24.0) * (1.0 - 1.0 / theta);
}
} // namespace

class StaticCurve : public HostFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(StaticCurve, SettledReductionFollowsTheCurve)
{
    for (double levelDb : { -40.0, -30.0, -24.0, -18.0, -12.0, -6.0, 0.0 })
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        setNeutral(*plugin);
        setParameter("Algorithm", GetParam());
        setParameter("Theta", theta);
        setParameter("Kappa", 0.0); // no RMS averaging: the detector sees the level itself
        prepare(48000.0, 512);

        const double level = gainOf(levelDb);
        const auto output = process(constantSignal(level, 48000.0, 1.0));
        const int last = output.getNumSamples() - 1;
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR(-appliedGainDb(output.getSample(channel, last), level), expectedReductionDb(levelDb), 0.05)
                << "level " << levelDb << " dB, channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Algorithms, StaticCurve, ::testing::Values(1, 3, 4, 5),
                         [](const auto& testInfo) { return "Algorithm" + std::to_string(testInfo.param); });

// Input Gain moves the level the detector sees, so it moves the reduction too.
TEST_F(StaticCurve, InputGainRaisesTheDetectedLevel)
{
    setNeutral(*plugin);
    setParameter("Theta", theta);
    setParameter("Input Gain", 12.0);
    prepare(48000.0, 512);

    const double level = gainOf(-24.0);
    const auto output = process(constantSignal(level, 48000.0, 1.0));
    const double driven = level * gainOf(12.0);
    EXPECT_NEAR(-appliedGainDb(output.getSample(0, output.getNumSamples() - 1), driven), expectedReductionDb(-12.0),
                0.05);
}
