#include "ProcessorFixture.h"

#include <atomic>
#include <thread>

// The audio thread runs blocks while the message thread does what an editor and a host do at
// the same time: read the meters, press reset, move parameters, save and restore the state.
// Built with the thread sanitizer, any unsynchronised access between the two is reported here.
namespace
{
constexpr int blockSize = 64;
constexpr int minimumBlocks = 2000;
constexpr int minimumEditorRounds = 200;

bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            if (!std::isfinite(buffer.getSample(c, n)))
                return false;
    return true;
}
} // namespace

TEST_F(ProcessorTest, EditorAndHostThreadWhileAudioRuns)
{
    useLayout(true);
    setParameter(ParameterNumber::oversampling, 0.0f);
    prepare(48000.0, blockSize);

    // Both threads keep going until each has done its share while the other was running.
    std::atomic<bool> audioDone { false };
    std::atomic<int> editorRounds { 0 };
    bool outputFinite = true;
    std::thread audio(
        [&]
        {
            juce::MidiBuffer midi;
            auto buffer = makeSine(blockSize, 48000.0);
            for (int block = 0; block < minimumBlocks || editorRounds < minimumEditorRounds; ++block)
            {
                processor->processBlock(buffer, midi);
                outputFinite = outputFinite && allFinite(buffer);
            }
            audioDone = true;
        });

    float meterSum = 0.0f;
    bool sideChainSeen = false;
    for (int round = 0; !audioDone; round = ++editorRounds)
    {
        const auto& link = processor->editorLink();
        for (int slot = 0; slot < MeterSlot::count; ++slot)
            meterSum += link.meters().value(slot) + link.meters().peak(slot);
        sideChainSeen = sideChainSeen || link.sideChainActive();
        processor->editorLink().requestReset();
        setParameter(ParameterNumber::algorithm, (float) (1 + round % 7));
        setParameter(ParameterNumber::oversampling, (float) ((round / 8) % 2));

        juce::MemoryBlock state;
        processor->getStateInformation(state);
        processor->setStateInformation(state.getData(), (int) state.getSize());
    }
    audio.join();

    EXPECT_TRUE(outputFinite);
    EXPECT_TRUE(std::isfinite(meterSum));
    EXPECT_TRUE(sideChainSeen || processor->editorLink().sideChainActive());
}
