#pragma once

#include "CachedValue.h"
#include "ChannelState.h"
#include "DcBlockerState.h"
#include "DspMath.h"
#include "EnvelopeSmoother.h"
#include "EnvelopeTimes.h"
#include "LatencyReporter.h"
#include "ModulatedDelay.h"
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

// The plug-in's audio processor: one per plug-in instance. Members marked "editor" are read or
// written by the editor on the message thread while the audio thread runs; they are atomics
// with relaxed ordering, since each is read and written as a whole value.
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

    //==============================================================================
    // Parameters (ParameterTable.h holds the table)
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    float getParameterValue(int number) const noexcept;

    // Block-level state operations
    ParameterSnapshot makeParameterSnapshot() const noexcept;
    void smoothParameters(const ParameterSnapshot& snapshot) noexcept;
    void updateMeters(const std::array<double, 8>& blockValues) noexcept;

    // Preparation, reset, oversampling and the block frame
    float setupOversampling(double sampleRate, int maximumBlockSize);
    void resetDspState() noexcept;
    void updateLatency(bool oversamplingOn);

    // The per-sample chain and its filters
    void processDsp(juce::dsp::AudioBlock<float> mainBlock, juce::dsp::AudioBlock<float> sideChainBlock, double rate,
                    const ParameterSnapshot& snapshot, bool firstBlock) noexcept;
    void updateSideChainEq(int channel, const ParameterSnapshot& snapshot, double rate) noexcept;
    void setUpOutputFilters(int channel) noexcept;
    void applyOutputFilters(juce::dsp::AudioBlock<float> block, bool filterDc, bool filterUltrasonics) noexcept;

    // Gain computers, one channel and one sample each
    void computeGainReduction(int channel) noexcept;
    void computeGainClassic(int channel) noexcept;
    void computeGainLog2(int channel) noexcept;
    void computeGainLinear(int channel) noexcept;
    void computeGainLinLog(int channel) noexcept;
    void computeGainLogLin(int channel) noexcept;
    void computeGainAnalog(int channel) noexcept;
    void computeGainChaos(int channel) noexcept;
    void computeGainBlackScholes(int channel, double rate) noexcept;

    //==============================================================================
    // Members, in declaration order.
    juce::AudioProcessorValueTreeState parameters; // editor: attaches its sliders
    std::atomic<bool> sideChainActive { false };   // editor reads
    std::vector<juce::RangedAudioParameter*> parameterList;
    std::array<double, 2> blackScholesVolatility { 0.2, 0.2 };
    int hostSampleRate = 0;
    std::atomic<bool> oversamplerReady { false };
    std::atomic<bool> resetRequested { false }; // editor writes true
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    std::unique_ptr<juce::dsp::Oversampling<float>> sideChainOversampler;
    std::uint64_t oversampledRate = 0;
    std::uint64_t oversamplingOrder = 2;
    SmoothedParameters smoothed {};
    std::array<std::atomic<float>, 8> meterValues {}; // editor reads
    std::array<std::atomic<float>, 8> meterPeaks {};  // editor reads
    float lastTilt = -100.0f;
    int lastSideChainMode = 0;
    std::atomic<float> oversamplingLatency { 0.0f }; // read by updateLatency
    std::vector<ChannelState> channelStates;
    bool firstBlockDone = false;
    std::atomic<double> fadeGain { 1.0 }; // editor writes 0.1
    std::vector<SmoothedBiquad> tiltFilters;
    std::vector<DcBlockerState> dcBlockers;
    std::vector<SmoothedBiquad> ultrasonicFilters;
    std::vector<SmoothedBiquad> sideChainEq;
    std::vector<SmoothedBiquad> blackScholesPreFilters;
    std::vector<SmoothedBiquad> sideChainEqToMain;
    std::vector<EnvelopeSmoother> rmsSmoothers;
    std::vector<ModulatedDelay> modulatedDelays;

private:
    // The main and detector channels of one host block.
    struct BlockChannels
    {
        float* main[2] {};
        float* key[2] {};
        int mainCount = 0;
        int keyCount = 0;
        bool keyIsMain = false;
    };

    // Per-sample factors that follow the smoothed parameters.
    struct SampleGains
    {
        double input = 1.0;
        double sideChain = 1.0;
        double output = 1.0;
    };

    static BusesProperties makeBuses();
    SampleGains updateSampleGains(double rate) noexcept;
    void serveResetRequest() noexcept;
    void followOversamplingSwitch(bool oversamplingOn) noexcept;
    BlockChannels chooseChannels(juce::AudioBuffer<float>& buffer, const ParameterSnapshot& snapshot) const noexcept;
    juce::dsp::AudioBlock<float> upSampledKey(const BlockChannels& channels, juce::dsp::AudioBlock<float> keyBlock,
                                              juce::dsp::AudioBlock<float> upSampledMain) noexcept;
    void processSlice(BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                      bool firstBlock) noexcept;
    void setUpBlockFilters(const ParameterSnapshot& snapshot, double rate, bool firstBlock) noexcept;
    void runGainComputer(int algorithm, int channel, double rate) noexcept;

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
    LatencyReporter latencyReporter { *this }; // last: its timer stops before anything else goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Processor)
};
