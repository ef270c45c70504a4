#include "ProcessorFixture.h"

#include <bitset>

// Every field of the per-block snapshot must come from its own parameter. With all parameters
// at distinct values, a field that reads a neighbour (Gamma reading Lambda, say) gets a value
// that belongs to no other field.
namespace
{
struct NumberField
{
    const char* parameter;
    double ParameterSnapshot::*field;
    double value; // distinct from every other value; on the parameter's 0.01 grid
};

struct IntegerField
{
    const char* parameter;
    int ParameterSnapshot::*field;
    int value;
};

struct ToggleField
{
    const char* parameter;
    bool ParameterSnapshot::*field;
    unsigned pattern; // on in run r when bit r is set: no two toggles share a pattern
};

// Values below 0.5 in the 0-to-1 parameters and above it elsewhere read as "off" and "on" in
// every run, patterns no toggle has, so a toggle that reads one of these is caught as well.
const NumberField numberFields[] = {
    { "Input Gain", &ParameterSnapshot::inputGainDb, -3.5 },
    { "Output Gain", &ParameterSnapshot::outputGainDb, 2.25 },
    { "Mix Wet", &ParameterSnapshot::mix, 0.31 },
    { "Attack Time", &ParameterSnapshot::attack, 17.0 },
    { "Release Time", &ParameterSnapshot::release, 123.0 },
    { "Kappa", &ParameterSnapshot::kappa, 0.11 },
    { "Gamma", &ParameterSnapshot::gamma, 0.22 },
    { "Lambda", &ParameterSnapshot::lambda, 0.33 },
    { "Theta", &ParameterSnapshot::theta, 6.5 },
    { "Ceiling", &ParameterSnapshot::ceiling, 1.7 },
    { "Side Chain Gain", &ParameterSnapshot::sideChainGainDb, -20.0 },
    { "Feedback", &ParameterSnapshot::feedback, 0.05 },
    { "Feedback Tilt", &ParameterSnapshot::feedbackTilt, -7.5 },
    { "Stereo Link", &ParameterSnapshot::stereoLink, 0.44 },
    { "Internal Trim", &ParameterSnapshot::internalTrim, 1.3 },
};

const IntegerField integerFields[] = {
    { "Algorithm", &ParameterSnapshot::algorithm, 7 },
    { "Side Chain Mode", &ParameterSnapshot::sideChainMode, 4 },
};

// In no field of the snapshot; set so that a field reading them is caught too.
const IntegerField editorOnly[] = {
    { "Theme", nullptr, 9 },
    { "Preset", nullptr, 8 },
};

const ToggleField toggleFields[] = {
    { "Ext Side Chain", &ParameterSnapshot::extSideChain, 0b001 },
    { "SC EQ to Main", &ParameterSnapshot::scEqToMain, 0b010 },
    { "Oversampling", &ParameterSnapshot::oversampling, 0b011 },
    { "Allow Feedback", &ParameterSnapshot::allowFeedback, 0b100 },
    { "Filter DC", &ParameterSnapshot::filterDc, 0b101 },
    { "Filter Ultrasonics", &ParameterSnapshot::filterUltrasonics, 0b110 },
};
constexpr int runs = 3;
} // namespace

TEST_F(ProcessorTest, EverySnapshotFieldReadsItsOwnParameter)
{
    int named = 0;
    const auto set = [this, &named](const char* name, double value)
    {
        auto* parameter = parameterNamed(name);
        ASSERT_NE(parameter, nullptr);
        parameter->setValueNotifyingHost(parameter->convertTo0to1((float) value));
        ASSERT_NEAR(parameter->convertFrom0to1(parameter->getValue()), value, 1e-4) << name;
        ++named;
    };

    for (int run = 0; run < runs; ++run)
    {
        named = 0;
        for (const auto& f : numberFields)
            set(f.parameter, f.value);
        for (const auto& f : integerFields)
            set(f.parameter, f.value);
        for (const auto& f : editorOnly)
            set(f.parameter, f.value);
        for (const auto& f : toggleFields)
            set(f.parameter, std::bitset<runs>(f.pattern)[(size_t) run] ? 1.0 : 0.0);
        ASSERT_EQ(named, 25);

        const auto snapshot = ProcessorTestAccess::makeParameterSnapshot(*processor);
        for (const auto& f : numberFields)
            EXPECT_NEAR(snapshot.*f.field, f.value, 1e-5) << f.parameter << ", run " << run;
        for (const auto& f : integerFields)
            EXPECT_EQ(snapshot.*f.field, f.value) << f.parameter << ", run " << run;
        for (const auto& f : toggleFields)
            EXPECT_EQ(snapshot.*f.field, std::bitset<runs>(f.pattern)[(size_t) run]) << f.parameter << ", run " << run;
    }
}
