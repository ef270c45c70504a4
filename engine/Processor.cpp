/*
 * Sets the processor up for the host. The parameter layout is built from the parameter table. Each
 * parameter is then found again by its host ID and stored by logical number, so the audio code
 * reads parameters by number. The file also answers the host's fixed questions: stereo main buses,
 * an optional mono or stereo side chain, no MIDI, no tail and a single program.
 */
#include "Processor.h"

#include "EditorCreation.h"

namespace
{
// Entry n reads the parameter of logical number n.
std::array<ParameterReader, ParameterNumber::count> findParametersByNumber(juce::AudioProcessorValueTreeState& state)
{
    std::array<ParameterReader, ParameterNumber::count> list {};
    // Each entry is looked up through the table's host ID for number n, not taken by row position,
    // because the layout's rows are in host order.
    for (size_t n = 0; n < list.size(); ++n)
        list[n] = ParameterReader::of(state.getParameter(parameterHostId((int) n)));
    return list;
}
} // namespace

Processor::BusesProperties Processor::makeBuses()
{
    // The side chain is declared stereo and enabled by default; isBusesLayoutSupported also
    // accepts a mono or disabled one.
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true)
        .withInput("Sidechain", juce::AudioChannelSet::stereo(), true);
}

Processor::Processor()
    : juce::AudioProcessor(makeBuses()), parameters(*this, nullptr, "PARAMETERS", createParameterLayout())
{
    // This must run after `parameters` has been built in the initialiser list, because the lookups
    // need the layout's parameters to exist.
    parameterList = findParametersByNumber(parameters);
}

juce::AudioProcessorValueTreeState::ParameterLayout Processor::createParameterLayout()
{
    const auto& table = getParameterTable();
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> list;
    list.reserve(table.size());

    for (const auto& row : table)
    {
        // Every parameter uses its host ID as its stored ID, with version hint 1.
        const juce::ParameterID id { row.hostId, 1 };
        // Float parameters step in units of 0.01 on a linear scale (skew 1, not symmetric about
        // the centre).
        if (row.isInteger)
            list.push_back(std::make_unique<juce::AudioParameterInt>(id, row.name, row.intMinimum, row.intMaximum,
                                                                     row.intDefault));
        else
            list.push_back(std::make_unique<juce::AudioParameterFloat>(
                id, row.name, juce::NormalisableRange<float>(row.minimum, row.maximum, 0.01f, 1.0f, false),
                row.defaultValue));
    }
    return { list.begin(), list.end() };
}

float Processor::getParameterValue(int number) const noexcept
{
    // There is no bounds check, so `number` must lie in 0 to ParameterNumber::count - 1.
    return parameterList[(size_t) number].read();
}

//==============================================================================
const juce::String Processor::getName() const
{
    return "Sinewhorl";
}
Processor::~Processor() = default;

void Processor::releaseResources() {}
double Processor::getTailLengthSeconds() const
{
    return 0.0;
}
bool Processor::acceptsMidi() const
{
    return false;
}
bool Processor::producesMidi() const
{
    return false;
}
bool Processor::isMidiEffect() const
{
    return false;
}
bool Processor::hasEditor() const
{
    return true;
}
juce::AudioProcessorEditor* Processor::createEditor()
{
    return createEditorFor(*this);
}

// One program: hosts list it in their program list, and a nameless entry is an error there.
int Processor::getNumPrograms()
{
    return 1;
}
int Processor::getCurrentProgram()
{
    return 0;
}
void Processor::setCurrentProgram(int) {}
const juce::String Processor::getProgramName(int)
{
    return "Default";
}
void Processor::changeProgramName(int, const juce::String&) {}

bool Processor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    if (layouts.getMainInputChannelSet() != juce::AudioChannelSet::stereo())
        return false;
    if (layouts.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
        return false;

    // A layout with only the main input bus gets a default, empty channel set for the side chain;
    // an empty set counts as disabled, so that layout is accepted.
    const auto sideChain = layouts.inputBuses.size() > 1 ? layouts.inputBuses[1] : juce::AudioChannelSet();
    return sideChain.isDisabled() || sideChain == juce::AudioChannelSet::mono() ||
           sideChain == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Processor();
}
