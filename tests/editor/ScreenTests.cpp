#include "EditorFixture.h"

#include <functional>

namespace
{
namespace P = ParameterNumber;

// A display with meter values of its own, advanced as the window's timer advances it and painted
// as the window paints it, over black.
struct Display
{
    PublishedMeters meters;
    Screen screen { meters };

    void publish(float inputPeak, float reductionDb, float envelopeLevel)
    {
        meters.publishValue(MeterSlot::inputPeakLeft, inputPeak);
        meters.publishValue(MeterSlot::gainReductionLeft, reductionDb);
        meters.publishValue(MeterSlot::detectorLevelLeft, envelopeLevel);
    }

    // The display after `ticks` ticks of the timer.
    juce::Image paint(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            screen.advance();
        juce::Image image(juce::Image::RGB, screen.getWidth(), screen.getHeight(), true);
        image.clear(image.getBounds(), juce::Colours::black);
        juce::Graphics g(image);
        screen.paint(g);
        return image;
    }
};

using Classifier = std::function<bool(juce::Colour)>;

bool isGreen(juce::Colour c)
{
    return c.getRed() < 30 && c.getGreen() > c.getBlue() + 50; // also over the cyan area
}
bool isSkyBlue(juce::Colour c)
{
    return c.getRed() > 25 && c.getBlue() > c.getGreen() && c.getGreen() > c.getRed();
}
bool isGreyWhite(juce::Colour c)
{
    return c.getRed() > 40 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
}
bool isCyanArea(juce::Colour c)
{
    return c.getRed() == 0 && c.getGreen() > 60 && c.getGreen() == c.getBlue();
}

// The weighted middle of the rows in column x whose colour the classifier accepts; -1 if none.
double centreOfRows(const juce::Image& image, int x, const Classifier& accepts, int* count = nullptr)
{
    double sum = 0.0, weight = 0.0;
    int found = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto c = image.getPixelAt(x, y);
        if (accepts(c))
        {
            const double w = c.getBrightness();
            sum += (y + 0.5) * w;
            weight += w;
            ++found;
        }
    }
    if (count != nullptr)
        *count = found;
    return weight > 0.0 ? sum / weight : -1.0;
}

bool allBlack(const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if ((image.getPixelAt(x, y).getARGB() & 0xffffffu) != 0)
                return false;
    return true;
}
} // namespace

TEST_F(EditorTest, AFreshLevelHistoryShowsItsLinesAtRest)
{
    Display display;
    const auto image = display.paint();

    for (int x : { 4, 300, 530 })
    {
        SCOPED_TRACE("column " + std::to_string(x));
        EXPECT_NEAR(centreOfRows(image, x, isSkyBlue), 24.0, 1.0) << "no reduction";
        EXPECT_NEAR(centreOfRows(image, x, isGreyWhite), 118.857, 1.0) << "the -24 dB line";
        EXPECT_NEAR(centreOfRows(image, x, isGreen), 207.5, 1.0) << "the envelope on the bottom edge";
        int cyanRows = 0;
        centreOfRows(image, x, isCyanArea, &cyanRows);
        EXPECT_EQ(cyanRows, 0) << "the input area has no height";
    }
}

// A steady 0 dB input with an envelope at -20 dB and 12 dB of reduction: once the ring is full
// of it, every column shows the same three values.
TEST_F(EditorTest, ASteadyInputDrawsLevelTracesAcrossTheDisplay)
{
    Display display;
    display.publish(1.0f, 12.0f, 0.1f);
    const auto image = display.paint(LevelHistory::length + 4);

    for (int x : { 4, 200, 400, 538 })
    {
        SCOPED_TRACE("column " + std::to_string(x));
        EXPECT_NEAR(centreOfRows(image, x, isGreen), 108.95, 1.0);
        EXPECT_NEAR(centreOfRows(image, x, isSkyBlue), 128.0, 1.0);
        int cyanRows = 0;
        const double cyanCentre = centreOfRows(image, x, isCyanArea, &cyanRows);
        EXPECT_NEAR(cyanRows, 208 - 60 - 6, 4) << "the input area rises to 59.4, less the crossing lines";
        EXPECT_GT(cyanCentre, 100.0);
        EXPECT_TRUE(image.getPixelAt(x, 40).getARGB() == 0xff000000) << "nothing above the input level";
    }
    int pastTheEnd = 0;
    centreOfRows(image, 542, isCyanArea, &pastTheEnd);
    EXPECT_EQ(pastTheEnd, 0) << "the traces end at x = 540";
}

// A click stops the display and clears it; the next starts it again from zero, writing on where
// it stopped.
TEST_F(EditorTest, AClickStopsAndClearsTheLevelHistory)
{
    Display display;
    display.publish(1.0f, 12.0f, 0.1f);
    display.paint(30);
    ASSERT_EQ(display.screen.getHistory().getWriteIndex(), 30u);

    clickOn(display.screen, 200, 100);
    EXPECT_TRUE(allBlack(display.paint(5))) << "stopped: nothing drawn";
    EXPECT_EQ(display.screen.getHistory().getWriteIndex(), 30u) << "and nothing appended";

    clickOn(display.screen, 200, 100);
    const auto image = display.paint();
    EXPECT_NEAR(centreOfRows(image, 300, isSkyBlue), 24.0, 1.0) << "the old history is gone";
    EXPECT_NEAR(centreOfRows(image, 300, isGreen), 207.5, 1.0);
    EXPECT_FLOAT_EQ(display.screen.getHistory().entry(LevelHistory::Trace::reduction, 30), 0.5f);
    EXPECT_EQ(display.screen.getHistory().entry(LevelHistory::Trace::reduction, 29), 0.0f);
}

// The editor's display takes the processor's current meter values at every tick of the window's
// timer, and only while an expert page shows it; painting the window adds nothing.
TEST_F(EditorTest, TheLevelHistoryAdvancesOnlyOnTheExpertPages)
{
    auto editor = openEditor();
    processor->editorLink().meters().publishValue(MeterSlot::inputPeakLeft, 1.0f);
    const auto& history = editor->getScreen().getHistory();

    editor->timerCallback();
    EXPECT_EQ(history.getWriteIndex(), 0u);

    editor->showPage(EditorPage::expert);
    editor->timerCallback();
    editor->timerCallback();
    renderEditor(*editor);
    EXPECT_EQ(history.getWriteIndex(), 2u);
    EXPECT_FLOAT_EQ(history.entry(LevelHistory::Trace::input, 1), 0.71428573f);

    editor->showPage(EditorPage::settings);
    editor->timerCallback();
    EXPECT_EQ(history.getWriteIndex(), 2u);
}

// A display at rest asks for no paint; one whose traces move asks to be painted whole at every
// tick, until its lines are flat again.
TEST_F(EditorTest, TheLevelHistoryPaintsOnlyWhileItsTracesMove)
{
    Display display;
    auto& painted = RepaintRecorder::installOn(display.screen);

    display.paint(3);
    EXPECT_TRUE(painted.take().empty()) << "silence from the start";

    display.publish(1.0f, 12.0f, 0.1f);
    display.paint(1);
    EXPECT_TRUE(painted.take().empty()) << "the newest entry is not drawn yet";
    display.paint(1);
    EXPECT_EQ(painted.take(), std::vector<juce::Rectangle<int>> { display.screen.getLocalBounds() });

    display.paint(LevelHistory::length);
    painted.take();
    display.paint(2);
    EXPECT_TRUE(painted.take().empty()) << "the steady input fills the ring";
}
