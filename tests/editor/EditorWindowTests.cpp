#include "EditorFixture.h"

#include "engine/Algorithms.h"
#include "engine/ParameterTable.h"

namespace
{
namespace P = ParameterNumber;

// The parameter the host knows under `displayName`.
juce::RangedAudioParameter* findByDisplayName(Processor& processor, const juce::String& displayName)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName(100) == displayName)
            return dynamic_cast<juce::RangedAudioParameter*>(parameter);
    return nullptr;
}

// The display name of logical parameter `number`: the name of the table row that describes it.
juce::String displayNameOf(int number)
{
    for (const auto& row : getParameterTable())
        if (row.number == number)
            return row.name;
    return {};
}

std::vector<float> allValues(Processor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back(parameter->getValue());
    return values;
}
} // namespace

TEST_F(EditorTest, OpensAtItsFixedSizeOnTheMainPageRepaintingEvery33Ms)
{
    ASSERT_TRUE(processor->hasEditor());
    auto editor = openEditor();
    ASSERT_NE(editor, nullptr);

    EXPECT_EQ(editor->getWidth(), 680);
    EXPECT_EQ(editor->getHeight(), 640);
    EXPECT_FALSE(editor->isResizable());
    EXPECT_EQ(editor->getPage(), EditorPage::main);
    EXPECT_TRUE(editor->isTimerRunning());
    EXPECT_EQ(editor->getTimerInterval(), 33);
}

// Moving slider n moves the parameter with logical number n and no other, including the nine
// whose host ID is another parameter's display name (slider 10 is named "Stereo Link" and
// drives "Theme").
TEST_F(EditorTest, EverySliderDrivesItsOwnParameter)
{
    auto editor = openEditor();
    const auto& table = getParameterTable();

    for (int number = 0; number < P::count; ++number)
    {
        SCOPED_TRACE("slider " + std::to_string(number) + " (" + displayNameOf(number).toStdString() + ")");
        auto& slider = editor->getSlider(number);
        ASSERT_TRUE(editor->isAttached(number));
        EXPECT_EQ(slider.getName(), table[(size_t) number].name);

        auto* parameter = findByDisplayName(*processor, displayNameOf(number));
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(slider.getMinimum(), parameter->getNormalisableRange().start);
        EXPECT_EQ(slider.getMaximum(), parameter->getNormalisableRange().end);

        // Somewhere else in the range, on a step of both kinds of parameter.
        const auto before = allValues(*processor);
        const double target = slider.getValue() == slider.getMaximum() ? slider.getMinimum() : slider.getMaximum();
        slider.setValue(target, juce::sendNotificationSync);

        EXPECT_FLOAT_EQ(parameter->convertFrom0to1(parameter->getValue()), (float) target);
        EXPECT_FLOAT_EQ(parameterValue(number), (float) target);
        const auto after = allValues(*processor);
        for (size_t i = 0; i < after.size(); ++i)
        {
            if (processor->getParameters()[(int) i] != parameter)
            {
                EXPECT_EQ(after[i], before[i]) << "host parameter " << i << " moved too";
            }
        }
    }

    EXPECT_EQ(editor->getSlider(10).getName(), "Stereo Link");
    EXPECT_EQ(editor->getSlider(16).getName(), "Preset");
}

// A change from the host reaches the slider at once (on the message thread), and opening the editor changes no
// parameter, in particular not the linked pair of input and output gain.
TEST_F(EditorTest, OpeningLeavesEveryParameterAsItWasAndSlidersFollowTheHost)
{
    setParameter(P::inputGain, 6.0f);
    setParameter(P::outputGain, -3.0f);
    setParameter(P::theme, 4.0f);
    const auto before = allValues(*processor);

    auto editor = openEditor();
    EXPECT_EQ(allValues(*processor), before);
    EXPECT_DOUBLE_EQ(editor->getSlider(P::inputGain).getValue(), 6.0);
    EXPECT_DOUBLE_EQ(editor->getSlider(P::outputGain).getValue(), -3.0);

    setParameter(P::attackTime, 120.0f);
    EXPECT_DOUBLE_EQ(editor->getSlider(P::attackTime).getValue(), 120.0);

    editor.reset();
    EXPECT_FLOAT_EQ(parameterValue(P::inputGain), 6.0f);
    EXPECT_FLOAT_EQ(parameterValue(P::outputGain), -3.0f);
    EXPECT_FLOAT_EQ(parameterValue(P::attackTime), 120.0f);
}

TEST_F(EditorTest, KnobsAndTheLevelHistoryStandAtTheirPlaces)
{
    auto editor = openEditor();

    const struct
    {
        int parameter;
        juce::Rectangle<int> bounds;
    } places[] = {
        { P::inputGain, { 589, 285, 75, 75 } },   { P::mixWet, { 589, 400, 75, 75 } },
        { P::outputGain, { 589, 516, 75, 75 } },  { P::sideChainGain, { 463, 421, 75, 75 } },
        { P::attackTime, { 397, 77, 75, 75 } },   { P::releaseTime, { 94, 107, 75, 75 } },
        { P::stereoLink, { 479, 135, 75, 75 } },  { P::kappa, { 27, 163, 75, 75 } },
        { P::gamma, { 397, 194, 75, 75 } },       { P::lambda, { 94, 223, 75, 75 } },
        { P::theta, { 479, 249, 75, 75 } },       { P::feedback, { 27, 283, 75, 75 } },
        { P::feedbackTilt, { 94, 330, 75, 75 } }, { P::ceiling, { 397, 313, 75, 75 } },
    };
    for (const auto& place : places)
        EXPECT_EQ(editor->getSlider(place.parameter).getBounds(), place.bounds) << "parameter " << place.parameter;

    for (int never : { 5, 10, 12, 14, 15, 17, 20, 21, 22, 23, 24 })
        EXPECT_TRUE(editor->getSlider(never).getBounds().isEmpty()) << "parameter " << never;

    const juce::Component* screen = nullptr;
    for (auto* child : editor->getChildren())
        if (dynamic_cast<Screen*>(child) != nullptr)
            screen = child;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBounds(), juce::Rectangle<int>(16, 418, 544, 208));
}

// The window shows on each page the knobs that the visibility table gives for the algorithm
// selected when the page opened.
TEST_F(EditorTest, EachPageShowsItsKnobs)
{
    auto editor = openEditor();

    for (const int algorithm : { (int) Algorithm::classic, (int) Algorithm::logLin, 9, (int) Algorithm::blackScholes })
    {
        setParameter(P::algorithm, (float) algorithm);

        for (const auto page : allEditorPages)
        {
            SCOPED_TRACE("algorithm " + std::to_string(algorithm) + ", page " + std::to_string(pageIndex(page)));
            editor->showPage(page);
            const auto expected = controlVisibility(page, algorithm);

            for (int number = 0; number < P::count; ++number)
                EXPECT_EQ(editor->getSlider(number).isVisible(), expected.sliders[(size_t) number])
                    << "slider " << number;

            bool screenVisible = false;
            for (auto* child : editor->getChildren())
                if (dynamic_cast<Screen*>(child) != nullptr)
                    screenVisible = child->isVisible();
            EXPECT_EQ(screenVisible, expected.screen);
        }
    }
}

// A new editor opens on the main page whatever the previous one showed.
TEST_F(EditorTest, EveryNewEditorOpensOnTheMainPage)
{
    auto editor = openEditor();
    editor->showPage(EditorPage::settings);
    editor.reset();

    editor = openEditor();
    EXPECT_EQ(editor->getPage(), EditorPage::main);
    for (int number = 0; number < P::count; ++number)
        EXPECT_EQ(editor->getSlider(number).isVisible(),
                  number == P::inputGain || number == P::outputGain || number == P::mixWet)
            << "slider " << number;
}
