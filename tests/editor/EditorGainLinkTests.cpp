#include "EditorFixture.h"

#include <algorithm>
#include <thread>

namespace
{
namespace P = ParameterNumber;

// Turns a knob as the user's hand does (a drag, the wheel, a double-click): between the
// framework's drag notifications.
void turnByHand(juce::Slider& slider, double value)
{
    const juce::Slider::ScopedDragNotification drag(slider);
    slider.setValue(value, juce::sendNotificationSync);
}

// Holds Shift for the scope, as the framework records it.
struct ShiftHeld
{
    ShiftHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier); }
    ~ShiftHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

long countOf(const std::vector<std::string>& events, const std::string& event)
{
    return std::count(events.begin(), events.end(), event);
}
} // namespace

TEST_F(EditorTest, TurningInputGainByHandTurnsOutputGainTheOtherWay)
{
    setParameter(P::inputGain, 6.0f);
    setParameter(P::outputGain, -3.0f);
    auto editor = openEditor();
    auto& input = editor->getSlider(P::inputGain);
    HostEar host(*processor);

    turnByHand(input, 7.0);
    EXPECT_FLOAT_EQ(parameterValue(P::inputGain), 7.0f);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -4.0f);
    // The host hears the linked knob move inside a gesture of its own.
    EXPECT_EQ(countOf(host.events, "begin 1"), 1);
    EXPECT_EQ(countOf(host.events, "set 1"), 1);
    EXPECT_EQ(countOf(host.events, "end 1"), 1);
    EXPECT_LT(std::find(host.events.begin(), host.events.end(), "begin 1"),
              std::find(host.events.begin(), host.events.end(), "set 1"));

    {
        const ShiftHeld shift;
        turnByHand(input, 9.0);
    }
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -4.0f) << "Shift turns Input Gain alone";
    turnByHand(input, 10.0);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -5.0f) << "from where Shift left it";

    // Output Gain stops at its end; the difference is lost.
    setParameter(P::outputGain, -20.0f);
    turnByHand(input, 20.0);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -24.0f);
    turnByHand(input, 10.0);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -14.0f);
}

// Automation and a restored project bring their own Output Gain: the link leaves it as they set
// it, and a later turn by hand links from their Input Gain.
TEST_F(EditorTest, TheHostsChangesOfInputGainLeaveOutputGainAlone)
{
    setParameter(P::inputGain, 9.0f);
    setParameter(P::outputGain, -5.0f);
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    setParameter(P::inputGain, 0.0f);
    setParameter(P::outputGain, 0.0f);

    auto editor = openEditor();

    setParameter(P::inputGain, 12.0f); // automation on the message thread
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), 0.0f);

    std::thread audioThread([this] { setParameter(P::inputGain, -6.0f); }); // and from the host's thread
    audioThread.join();
    dispatchPendingMessages();
    EXPECT_DOUBLE_EQ(editor->getSlider(P::inputGain).getValue(), -6.0);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), 0.0f);

    processor->setStateInformation(saved.getData(), (int) saved.getSize());
    dispatchPendingMessages();
    EXPECT_FLOAT_EQ(parameterValue(P::inputGain), 9.0f);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -5.0f);
    EXPECT_DOUBLE_EQ(editor->getSlider(P::outputGain).getValue(), -5.0);

    turnByHand(editor->getSlider(P::inputGain), 10.0);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -6.0f);
}
