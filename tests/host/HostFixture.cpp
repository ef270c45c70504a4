/*
 * Loads the plug-in bundle named by an environment variable into a HostedPlugin and wraps it in a
 * gtest fixture. A process-wide gtest environment holds JUCE's GUI initialiser, so a message
 * thread exists for every test. Each test's SetUp loads a fresh instance, and tests must call
 * prepare before process. Lookups by display name report an unknown name as a test failure.
 */
#include "HostFixture.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
// JUCE lives for the whole test process: hosted VST3 instances need a message thread, and
// starting and stopping JUCE around every test is neither needed nor what a host does.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

// Registering during static initialisation hands the environment to gtest, which runs its SetUp
// before the first test and its TearDown after the last.
[[maybe_unused]] auto* const juceEnvironment = ::testing::AddGlobalTestEnvironment(new JuceEnvironment);
} // namespace

juce::File sinewhorlBundle()
{
    const char* path = std::getenv("SINEWHORL_BUNDLE");
    // An unset variable gives a default juce::File, which loadSinewhorl compares against to report
    // the missing setting.
    return path != nullptr ? juce::File(juce::String::fromUTF8(path)) : juce::File();
}

std::unique_ptr<HostedPlugin> loadSinewhorl()
{
    const auto bundle = sinewhorlBundle();
    if (bundle == juce::File())
    {
        ADD_FAILURE() << "SINEWHORL_BUNDLE is not set";
        return nullptr;
    }

    juce::String error;
    auto plugin = HostedPlugin::loadVst3(bundle, error);
    if (plugin == nullptr)
        ADD_FAILURE() << "cannot load " << bundle.getFullPathName() << ": " << error;
    return plugin;
}

juce::AudioProcessor::BusesLayout stereoLayout(const juce::AudioChannelSet& sideChain)
{
    return makeLayout(juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), sideChain);
}

void HostFixture::SetUp()
{
    plugin = loadSinewhorl();
    ASSERT_NE(plugin, nullptr);
}

void HostFixture::TearDown()
{
    plugin.reset();
}

void HostFixture::prepare(double sampleRate, int blockSize, const juce::AudioProcessor::BusesLayout& layout)
{
    // Releasing first lets a second prepare in the same test change the layout, because the layout
    // must be applied while the plug-in is not prepared.
    plugin->release();
    ASSERT_TRUE(plugin->applyLayout(layout)) << "the plug-in refused the layout";
    plugin->prepare(sampleRate, blockSize);
}

juce::AudioBuffer<float> HostFixture::process(const juce::AudioBuffer<float>& input,
                                              const juce::AudioBuffer<float>* sideChain)
{
    return process(input, sideChain, BlockPlan::fixed(plugin->maximumBlockSize()));
}

juce::AudioBuffer<float> HostFixture::process(const juce::AudioBuffer<float>& input,
                                              const juce::AudioBuffer<float>* sideChain, const BlockPlan& plan)
{
    if (!plugin->isPrepared())
    {
        ADD_FAILURE() << "process() before prepare()";
        return {};
    }
    // An empty plan would process nothing, and a block above the prepared maximum exceeds what the
    // plug-in was prepared for; either returns an empty buffer.
    if (plan.sizes.empty() || plan.largest() > plugin->maximumBlockSize())
    {
        ADD_FAILURE() << "blocks must be no larger than the prepared size " << plugin->maximumBlockSize();
        return {};
    }
    return plugin->process(input, sideChain, plan);
}

void HostFixture::setParameter(const juce::String& displayName, double value)
{
    EXPECT_TRUE(plugin->setParameter(displayName, value)) << "no parameter named \"" << displayName << "\"";
}

double HostFixture::parameter(const juce::String& displayName) const
{
    const auto value = plugin->getParameter(displayName);
    EXPECT_TRUE(value.has_value()) << "no parameter named \"" << displayName << "\"";
    // A failed lookup returns 0.0 so the test can go on to its next check.
    return value.value_or(0.0);
}

int HostFixture::latency() const
{
    return plugin->latencySamples();
}
