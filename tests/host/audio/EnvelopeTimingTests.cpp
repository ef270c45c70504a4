#include "AudioTestSupport.h"

// Attack and release controls map to time constants T = full scale × (control / full scale)²:
// after a step the reduction covers 63 % of its way in T, up or down, at the host rate and
// 4× oversampled alike, also when oversampling was switched while audio ran.
namespace
{
constexpr double rate = 48000.0;
constexpr double lowDb = -40.0;
constexpr double highDb = -6.0;
constexpr double attackControl = 120.0;  // 240 × (120 / 240)² = 60 ms
constexpr double releaseControl = 200.0; // 400 × (200 / 400)² = 100 ms
constexpr double attackMs = 60.0;
constexpr double releaseMs = 100.0;

struct StepResponse
{
    double attackTimeMs;
    double releaseTimeMs;
};

// The oversamplers' filters spread a step over a few dozen samples around its edge, where the
// ratio of output to input means nothing; measurements start this far after an edge.
constexpr int edgeSamples = 96;

// Milliseconds from `from` until the reduction first passes `fraction` of `full`.
double timeToReach(const std::vector<double>& reductionDb, int from, double full, double fraction, bool rising)
{
    for (int n = from + edgeSamples; n < (int) reductionDb.size(); ++n)
        if (rising ? reductionDb[(size_t) n] >= fraction * full : reductionDb[(size_t) n] <= fraction * full)
            return (n - from) * 1000.0 / rate;
    return -1.0;
}

// Oversampling as prepared, and as switched to by automation before the measurement.
struct OversamplingStates
{
    bool prepared;
    bool measured;
};
} // namespace

class EnvelopeTiming : public HostFixture, public ::testing::WithParamInterface<OversamplingStates>
{
protected:
    StepResponse measure()
    {
        const auto states = GetParam();
        setNeutral(*plugin, states.prepared);
        setParameter("Theta", 20.0);
        setParameter("Kappa", 0.0);
        setParameter("Attack Time", attackControl);
        setParameter("Release Time", releaseControl);
        prepare(rate, 480);

        // A tenth of a second of the quiet level, then the switch, if any.
        process(constantSignal(gainOf(lowDb), rate, 0.1));
        setParameter("Oversampling", states.measured ? 1.0 : 0.0);

        const int stepUp = (int) (0.2 * rate);
        const int stepDown = (int) (0.8 * rate);
        auto input = constantSignal(gainOf(lowDb), rate, 1.6);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill(input.getWritePointer(c, stepUp), (float) gainOf(highDb),
                                              stepDown - stepUp);
        const auto output = process(input);
        EXPECT_TRUE(waitForLatency(*plugin, states.measured ? oversamplerLatency(480) : 0));

        // The reduction at each input sample, read where the output carries it.
        const int delay = latency();
        std::vector<double> reduction((size_t) (input.getNumSamples() - delay));
        for (size_t n = 0; n < reduction.size(); ++n)
            reduction[n] = -appliedGainDb(output.getSample(0, (int) n + delay), input.getSample(0, (int) n));

        const double full = (highDb + 24.0) * (1.0 - 1.0 / 20.0);
        EXPECT_NEAR(reduction[(size_t) (stepDown - edgeSamples)], full, 0.05);
        return { timeToReach(reduction, stepUp, full, 1.0 - std::exp(-1.0), true),
                 timeToReach(reduction, stepDown, full, std::exp(-1.0), false) };
    }
};

TEST_P(EnvelopeTiming, AttackAndReleaseTakeTheirTimeConstants)
{
    const auto response = measure();
    EXPECT_NEAR(response.attackTimeMs, attackMs, 0.03 * attackMs);
    EXPECT_NEAR(response.releaseTimeMs, releaseMs, 0.03 * releaseMs);
}

INSTANTIATE_TEST_SUITE_P(Oversampling, EnvelopeTiming,
                         ::testing::Values(OversamplingStates { false, false }, OversamplingStates { true, true },
                                           OversamplingStates { false, true }, OversamplingStates { true, false }),
                         [](const auto& testInfo)
                         {
                             const auto name = [](bool on) { return std::string(on ? "On" : "Off"); };
                             if (testInfo.param.prepared == testInfo.param.measured)
                                 return name(testInfo.param.measured);
                             return "SwitchedTo" + name(testInfo.param.measured);
                         });
