#pragma once

#include "CachedValue.h"
#include "ChannelState.h"
#include "DcBlockerState.h"
#include "DspMath.h"
#include "EditorLink.h"
#include "EnvelopeSmoother.h"
#include "EnvelopeTimes.h"
#include "HalfBandOversampler.h"
#include "LatencyReporter.h"
#include "MeterSlots.h"
#include "ModulatedDelay.h"
#include "ParameterNumbers.h"
#include "ParameterReader.h"
#include "ParameterSnapshot.h"
#include "ParameterTable.h"
#include "SmoothedBiquad.h"
#include "SmoothedParameters.h"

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

    // The per-sample chain and its filters
    void processDsp(juce::dsp::AudioBlock<float> mainBlock, juce::dsp::AudioBlock<float> sideChainBlock, double rate,
                    const ParameterSnapshot& snapshot, bool firstBlock) noexcept;
    void updateSideChainEq(int channel, const ParameterSnapshot& snapshot, double rate) noexcept;
    void setUpOutputFilters(int channel) noexcept;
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

    // Per-sample factors and envelope coefficients that follow the smoothed parameters.
    struct SampleGains
    {
        double input = 1.0;
        double sideChain = 1.0;
        double output = 1.0;
        double attackCoeff = 0.0;
        double releaseCoeff = 0.0;
    };

    // One run of the chain: the channels' samples at the processing rate and what stays fixed
    // over the run.
    struct ChainRun
    {
        float* main[2] {};
        const float* key[2] {};
        std::size_t numSamples = 0;
        double rate = 0.0;
        const ParameterSnapshot& snapshot;
    };

    static BusesProperties makeBuses();
    SampleGains updateSampleGains(double rate) noexcept;
    void startAfreshWhenAsked(bool oversamplingOn) noexcept;
    BlockChannels chooseChannels(juce::AudioBuffer<float>& buffer, const ParameterSnapshot& snapshot) const noexcept;
    juce::dsp::AudioBlock<float> upSampledKey(const BlockChannels& channels, juce::dsp::AudioBlock<float> keyBlock,
                                              juce::dsp::AudioBlock<float> upSampledMain) noexcept;
    void processSlice(BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                      bool firstBlock) noexcept;
    void setUpBlockFilters(const ParameterSnapshot& snapshot, double rate, bool firstBlock) noexcept;

    // Silence at rest (ProcessorSilence.cpp): true when the slice is all +0 and the chain and
    // the oversamplers are skipped because processing it would change nothing; the meters are
    // published all the same. The output filters are skipped only when they rest too.
    bool skipSilentChain(const BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                         bool firstBlock) noexcept;
    bool inputIsSilent(const BlockChannels& channels, int start, int length) const noexcept;
    bool chainRestsOnSilence(const ParameterSnapshot& snapshot, double rate,
                             std::array<double, MeterSlot::count>& meters) noexcept;
    bool outputFiltersRestOnSilence(const ParameterSnapshot& snapshot) noexcept;

    // The chain over one run for `D::size` channels (ChannelLanes.h), with the gain computer
    // compiled in; it writes its channels' input, output and reduction peaks into `meters`.
    template <typename D, typename GainComputer>
    void runChain(const ChainRun& run, std::array<double, MeterSlot::count>& meters) noexcept;

    //==============================================================================
    // The audio thread's state, in declaration order.
    std::array<ParameterReader, ParameterNumber::count> parameterList; // by logical number
    std::array<double, 2> blackScholesVolatility { 0.2, 0.2 };
    int hostSampleRate = 0;
    std::atomic<bool> oversamplerReady { false };
    // The project's own half-band oversampler: the framework's taps, latency and output bits at
    // a fraction of its cost (HalfBandOversampler.h).
    std::unique_ptr<HalfBandOversampler> oversampler;
    std::unique_ptr<HalfBandOversampler> sideChainOversampler;
    std::uint64_t oversampledRate = 0;
    std::uint64_t oversamplingOrder = 2;
    SmoothedParameters smoothed {};
    float lastTilt = -100.0f;
    int lastSideChainMode = 0;
    std::vector<ChannelState> channelStates;
    bool firstBlockDone = false;
    std::vector<SmoothedBiquad> tiltFilters;
    std::vector<DcBlockerState> dcBlockers;
    std::vector<SmoothedBiquad> ultrasonicFilters;
    std::vector<SmoothedBiquad> sideChainEq;
    std::vector<SmoothedBiquad> blackScholesPreFilters;
    std::vector<SmoothedBiquad> sideChainEqToMain;
    std::vector<EnvelopeSmoother> rmsSmoothers;
    std::vector<ModulatedDelay> modulatedDelays;

    // Audio-thread bookkeeping beyond the members above.
    int preparedBlockSize = 1;
    bool lastOversampling = true;
    bool keyOversamplerIdle = false;
    bool smoothingSettled = false;
    ParameterSnapshot smoothingTarget {};
    CachedValue<&decibelsToGain> inputGainCache;
    CachedValue<&decibelsToGain> sideChainGainCache;
    CachedValue<&decibelsToGain> outputGainCache;
    CachedEnvelopeCoefficient attackCache { 240.0 };
    CachedEnvelopeCoefficient releaseCache { 400.0 };
    // The wet fade gain: lowered to a tenth when the chain starts afresh, raised by the chain
    // block by block back to exactly 1.
    std::atomic<double> fadeGain { 1.0 };

    // Shared with the editor. The reporter is last: its timer stops before anything else goes.
    EditorLink link { latencyReporter };
    LatencyReporter latencyReporter { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Processor)
};
