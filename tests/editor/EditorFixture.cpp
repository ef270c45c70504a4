/*
 * Provides the shared fixture and helpers for the editor tests. EditorTest builds the framework's
 * GUI initialiser and a Processor for each test, on top of ConfigFolderTest, and removes them in
 * reverse order. HostEar listens to a processor and records each gesture and value change as text
 * that names the parameter number, and it also counts latency changes. SteppedTone feeds the
 * processor a tone whose level alternates. The remaining helpers send synthetic mouse events,
 * drain the message queue, record repaint areas, and render, compare, encode or build pictures.
 */
#include "EditorFixture.h"

#include "editor/Highlights.h"
#include "editor/WindowView.h"
#include "engine/ParameterTable.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace juce
{
// The framework's own step of its dispatch loop, which it offers publicly only as a loop with a
// timeout in builds that allow modal loops (the plug-in's shared code does not).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// The editor is rendered here without any display. Left to itself the framework connects to ":0"
// when DISPLAY is unset, and would then end this process when whatever X server runs there goes
// away; an explicit Unix-socket display that no server uses keeps it off every display.
class WithoutDisplay : public ::testing::Environment
{
public:
    // Overwrites any DISPLAY already set; as a global environment this runs once before the first
    // test.
    void SetUp() override { setenv("DISPLAY", "unix/:4095", 1); }
};

// gtest takes ownership of the environment; registering it at static initialisation is what makes
// it run.
[[maybe_unused]] auto* const withoutDisplay = ::testing::AddGlobalTestEnvironment(new WithoutDisplay);
} // namespace

juce::Rectangle<int> toRectangle(const LayoutRect& r)
{
    return { r.x, r.y, r.w, r.h };
}

juce::Rectangle<float> toRectangle(const LayoutRectF& r)
{
    return { r.x, r.y, r.w, r.h };
}

// The base fixture is set up first. The initialiser is created before the processor, so the
// framework is running when the processor and any editor are built.
void EditorTest::SetUp()
{
    ConfigFolderTest::SetUp();
    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    processor = std::make_unique<Processor>();
}

// Reverse order of SetUp: the processor must go before the framework shuts down.
void EditorTest::TearDown()
{
    processor.reset();
    juce.reset();
    ConfigFolderTest::TearDown();
}

// Looks the parameter up by its host id and throws on an unknown number, so a wrong number fails
// loudly rather than dereferencing null.
juce::RangedAudioParameter& EditorTest::parameter(int number) const
{
    auto* found = processor->parameters.getParameter(parameterHostId(number));
    if (found == nullptr)
        throw std::logic_error("no parameter " + std::to_string(number));
    return *found;
}

// Takes the value in the parameter's own units and converts it to 0..1. Listeners such as HostEar
// see a value change, but no gesture begin or end.
void EditorTest::setParameter(int number, float value)
{
    auto& p = parameter(number);
    p.setValueNotifyingHost(p.convertTo0to1(value));
}

// Registers in the constructor and unregisters in the destructor, so a HostEar must not outlive
// the processor it listens to.
HostEar::HostEar(Processor& processorToHear) : processor(processorToHear)
{
    processor.addListener(this);
}

HostEar::~HostEar()
{
    processor.removeListener(this);
}

// Maps the host's parameter index back to a parameter number by matching its name, up to 100
// characters, against the parameter table; with no match the event reads, for example, "set -1".
int HostEar::numberOf(int index) const
{
    const auto* parameter = processor.getParameters()[index];
    for (const auto& row : getParameterTable())
        if (row.name == parameter->getName(100))
            return row.number;
    return -1;
}

// Only the parameter number is recorded; the new value is checked through the parameter itself.
void HostEar::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float)
{
    events.push_back("set " + std::to_string(numberOf(index)));
}

// Counts only changes that report new latency; other processor changes are ignored.
void HostEar::audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.latencyChanged)
        ++latencyChanges;
}

void HostEar::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    events.push_back("begin " + std::to_string(numberOf(index)));
}

void HostEar::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    events.push_back("end " + std::to_string(numberOf(index)));
}

SteppedTone::SteppedTone(Processor& processorToFeed) : processor(processorToFeed)
{
    processor.prepareToPlay(sampleRate, blockSize);
}

// Runs whole blocks until at least one repaint interval's worth of samples is done, so the last
// block may overshoot by up to blockSize - 1 samples.
void SteppedTone::runOneRepaint()
{
    constexpr int samplesPerRepaint = (int) (sampleRate * GUI::repaintIntervalMs / 1000.0);
    for (int done = 0; done < samplesPerRepaint; done += blockSize)
        runBlock();
}

// The sample count is truncated to an int and then covered with whole blocks, as runOneRepaint
// does.
void SteppedTone::runSeconds(double seconds)
{
    for (int done = 0; done < (int) (seconds * sampleRate); done += blockSize)
        runBlock();
}

// position carries over between blocks, so the sine phase and the loud/quiet cycle continue across
// calls.
void SteppedTone::runBlock()
{
    juce::AudioBuffer<float> buffer(processor.getTotalNumInputChannels(), blockSize);
    for (int i = 0; i < blockSize; ++i, ++position)
    {
        // Quiet at -30 dB for the first quarter second of each half second, loud at -4 dB for the
        // second: at 0.3 s, fmod gives 0.3 (loud); at 0.6 s it gives 0.1 (quiet).
        const bool loud = std::fmod((double) position / sampleRate, 0.5) >= 0.25;
        const double level = juce::Decibels::decibelsToGain(loud ? -4.0 : -30.0);
        const auto sample =
            (float) (level * std::sin(juce::MathConstants<double>::twoPi * 220.0 * (double) position / sampleRate));
        // Channels 0 and 1 get the 220 Hz tone; every further input channel gets it at half
        // amplitude.
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample(channel, i, channel < 2 ? sample : 0.5f * sample);
    }
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
}

namespace
{
// The mouse-down position and time equal the event's own, the component is both the event's target
// and its originator, and the event is marked as not dragged.
juce::MouseEvent mouseEventAt(juce::Component& component, int x, int y, juce::ModifierKeys buttons, int clicks)
{
    const juce::Point<float> position((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             buttons,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             clicks,
             false };
}
} // namespace

// Sends only mouseDown to the editor; the editor needs no mouseUp to act on a click.
void clickAt(GUI& editor, int x, int y, juce::ModifierKeys buttons, int numberOfClicks)
{
    editor.mouseDown(mouseEventAt(editor, x, y, buttons, numberOfClicks));
}

// Sends both mouseDown and mouseUp, for components that act on release.
void clickOn(juce::Component& component, int x, int y)
{
    const auto event = mouseEventAt(component, x, y, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1);
    component.mouseDown(event);
    component.mouseUp(event);
}

void dispatchPendingMessages()
{
    // With returnIfNoPendingMessages true, the step returns false once the queue is empty, which
    // ends the loop.
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

juce::Image renderEditor(GUI& editor)
{
    // Snapshots the whole editor at scale 1, clipped to its own bounds.
    return editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
}

RepaintRecorder& RepaintRecorder::installOn(juce::Component& component)
{
    // The component takes ownership of the heap-allocated recorder. The returned reference stays
    // valid as long as the component keeps it as its cached image.
    auto* recorder = new RepaintRecorder(component);
    component.setCachedComponentImage(recorder);
    component.setVisible(true);
    recorder->take(); // the paint of becoming visible
    return *recorder;
}

void RepaintRecorder::paint(juce::Graphics& g)
{
    // Paints the component directly, so snapshots still show real content while the recorder
    // stands in as the cached image.
    component.paintEntireComponent(g, false);
}

bool RepaintRecorder::invalidateAll()
{
    // A full invalidation is recorded as the component's whole local bounds.
    areas.push_back(component.getLocalBounds());
    return false;
}

bool RepaintRecorder::invalidate(const juce::Rectangle<int>& area)
{
    areas.push_back(area);
    return false;
}

std::vector<juce::Rectangle<int>> RepaintRecorder::take()
{
    // Returns the areas recorded since the last take and starts a new empty list.
    return std::exchange(areas, {});
}

juce::Image resourcePicture(const juce::String& fileName)
{
    // The framework returns an invalid image when the file is missing or cannot be decoded.
    return juce::ImageFileFormat::loadFrom(juce::File(SINEWHORL_RESOURCES_DIR).getChildFile(fileName));
}

juce::Image asWindow(const juce::Image& picture)
{
    // The picture is stretched to the window size whatever its aspect ratio, over an RGB image
    // cleared first.
    juce::Image window(juce::Image::RGB, EditorLayout::windowWidth, EditorLayout::windowHeight, true);
    juce::Graphics g(window);
    g.drawImage(picture, window.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return window;
}

// Lists the areas where the editor draws over its background picture: visible child components,
// the meter area widened to whole pixels, the preset-name strip on the main page only, and the
// outline around each highlighted command's region.
std::vector<juce::Rectangle<int>> areasOverThePicture(GUI& editor)
{
    std::vector<juce::Rectangle<int>> areas;
    for (auto* child : editor.getChildren())
        if (child->isVisible())
            areas.push_back(child->getBounds());

    areas.push_back(toRectangle(EditorLayout::meterArea).toNearestIntEdges());
    if (editor.getPage() == EditorPage::main)
        areas.push_back(toRectangle(EditorLayout::presetNameStrip));

    // Highlights are computed from the current slider values, so the excluded outlines match what
    // the editor shows.
    EditorValues values {};
    for (int number = 0; number < ParameterNumber::count; ++number)
        values[(size_t) number] = editor.getSlider(number).getValue();
    const auto regions = makeHitRegions();
    const auto highlighted =
        highlightedCommands(editor.getPage(), values, editor.usesGlobalTheme(), editor.getGlobalThemeIndex());
    for (int i = 0; i < highlighted.count; ++i)
        if (const auto* region = findRegionOfCommand(regions, highlighted.commands[(size_t) i]))
            areas.push_back(toRectangle(region->bounds()).expanded(outlineReach()));
    return areas;
}

// Samples every second pixel in both directions over the size the two images share, skipping
// excluded areas. The result is the mean absolute difference per colour channel, from 0 to 255:
// one sampled pixel off by 30 in red alone gives 30 / 3 = 10. With nothing sampled the result is
// 0.
double meanDifference(const juce::Image& a, const juce::Image& b, const std::vector<juce::Rectangle<int>>& excluded)
{
    const juce::Image::BitmapData first(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second(b, juce::Image::BitmapData::readOnly);
    const int width = std::min(first.width, second.width), height = std::min(first.height, second.height);

    double sum = 0.0;
    long count = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
        {
            if (std::any_of(excluded.begin(), excluded.end(), [x, y](const auto& r) { return r.contains(x, y); }))
                continue;
            const auto p = first.getPixelColour(x, y), q = second.getPixelColour(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen()) +
                   std::abs(p.getBlue() - q.getBlue());
            count += 3;
        }
    return count > 0 ? sum / (double) count : 0.0;
}

namespace
{
juce::MemoryBlock encode(juce::ImageFileFormat& format, const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    // A failed write marks the current test as failed, and the possibly empty block is still
    // returned.
    EXPECT_TRUE(format.writeImageToStream(image, stream));
    return stream.getMemoryBlock();
}
} // namespace

juce::MemoryBlock encodePng(const juce::Image& image)
{
    juce::PNGImageFormat format;
    return encode(format, image);
}

juce::MemoryBlock encodeJpeg(const juce::Image& image)
{
    juce::JPEGImageFormat format;
    format.setQuality(0.95f);
    return encode(format, image);
}

juce::Image makeTestPicture(int width, int height)
{
    juce::Image picture(juce::Image::RGB, width, height, true);
    juce::Graphics g(picture);
    const juce::Colour bands[] = { juce::Colours::crimson, juce::Colours::seagreen, juce::Colours::royalblue,
                                   juce::Colours::goldenrod, juce::Colours::orchid };
    const int bandCount = (int) std::size(bands);
    for (int i = 0; i < bandCount; ++i)
    {
        const auto area = juce::Rectangle<int>(width * i / bandCount, 0, width / bandCount + 1, height);
        g.setGradientFill(
            juce::ColourGradient(bands[i], 0.0f, 0.0f, bands[i].darker(0.8f), 0.0f, (float) height, false));
        g.fillRect(area);
    }
    return picture;
}
