#pragma once

#include "EditorLink.h"
#include "HalfBandOversampler.h"
#include "LatencyReporter.h"
#include "MeterSlots.h"
#include "ParameterNumbers.h"
#include "ParameterReader.h"
#include "ParameterSnapshot.h"
#include "ParameterTable.h"
#include "ProcessingChain.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The plug-in's audio processor: one per plug-in instance.
class Processor : public juce::AudioProcessor
{
public:
    Processor();
    ~Processor() override;

    //==============================================================================
    // Host answers
    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // The host parameters, built from the parameter table (ParameterTable.h).
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    // What the editor reads and writes: the parameters, to attach its sliders, and the link
    // (EditorLink.h), on the message thread while the audio thread runs. Nothing else of the
    // processor is the editor's business.
    juce::AudioProcessorValueTreeState parameters;
    EditorLink& editorLink() noexcept { return link; }
    const EditorLink& editorLink() const noexcept { return link; }

private:
    // Tests look inside through this, and only this (tests/engine/processor).
    friend struct ProcessorTestAccess;

    //==============================================================================
    // Parameters
    float getParameterValue(int number) const noexcept;

    // Block-level state operations
    ParameterSnapshot makeParameterSnapshot() const noexcept;
    void updateMeters(const std::array<double, MeterSlot::count>& blockValues) noexcept;

    // Preparation, reset, oversampling and the block frame
    float setupOversampling(double sampleRate, int maximumBlockSize);
    void resetDspState() noexcept;

    // The per-sample chain (ProcessingChain.h) over a block at the processing rate, and the output
    // filters over a block at the host rate.
    void processDsp(juce::dsp::AudioBlock<float> mainBlock, juce::dsp::AudioBlock<float> sideChainBlock, double rate,
                    const ParameterSnapshot& snapshot, bool firstBlock) noexcept;
    void applyOutputFilters(juce::dsp::AudioBlock<float> block, bool filterDc, bool filterUltrasonics) noexcept;

    // The main and detector channels of one host block.
    struct BlockChannels
    {
        float* main[2] {};
        float* key[2] {};
        int mainCount = 0;
        int keyCount = 0;
        bool keyIsMain = false;
    };

    static BusesProperties makeBuses();
    void startAfreshWhenAsked(bool oversamplingOn) noexcept;
    BlockChannels chooseChannels(juce::AudioBuffer<float>& buffer, const ParameterSnapshot& snapshot) const noexcept;
    juce::dsp::AudioBlock<float> upSampledKey(const BlockChannels& channels, juce::dsp::AudioBlock<float> keyBlock,
                                              juce::dsp::AudioBlock<float> upSampledMain) noexcept;
    void processSlice(BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                      bool firstBlock) noexcept;

    // Silence at rest (ProcessorSilence.cpp): true when the slice is all +0 and the chain and
    // the oversamplers are skipped because processing it would change nothing; the meters are
    // published all the same. The output filters are skipped only when they rest too.
    bool skipSilentChain(const BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                         bool firstBlock) noexcept;
    bool inputIsSilent(const BlockChannels& channels, int start, int length) const noexcept;
    bool outputFiltersRestOnSilence(const ParameterSnapshot& snapshot) noexcept;

    //==============================================================================
    // The audio thread's state, in declaration order.
    std::array<ParameterReader, ParameterNumber::count> parameterList; // by logical number
    int hostSampleRate = 0;
    std::atomic<bool> oversamplerReady { false };
    // The project's own half-band oversampler: the framework's taps, latency and output bits at
    // a fraction of its cost (HalfBandOversampler.h).
    std::unique_ptr<HalfBandOversampler> oversampler;
    std::unique_ptr<HalfBandOversampler> sideChainOversampler;
    std::uint64_t oversampledRate = 0;
    std::uint64_t oversamplingOrder = 2;
    // Everything the signal processing carries from sample to sample (ProcessingChain.h).
    ProcessingChain chain;
    bool firstBlockDone = false;

    // Audio-thread bookkeeping beyond the members above.
    int preparedBlockSize = 1;
    bool lastOversampling = true;
    bool keyOversamplerIdle = false;

    // Shared with the editor. The reporter is last: its timer stops before anything else goes.
    EditorLink link { latencyReporter };
    LatencyReporter latencyReporter { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Processor)
};
