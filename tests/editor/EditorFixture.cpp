#include "EditorFixture.h"

#include <cmath>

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
    void SetUp() override { setenv("DISPLAY", "unix/:4095", 1); }
};

[[maybe_unused]] auto* const withoutDisplay = ::testing::AddGlobalTestEnvironment(new WithoutDisplay);
} // namespace

void EditorTest::SetUp()
{
    ConfigFolderTest::SetUp();
    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    processor = std::make_unique<Processor>();
}

void EditorTest::TearDown()
{
    processor.reset();
    juce.reset();
    ConfigFolderTest::TearDown();
}

void EditorTest::setParameter(int number, float value)
{
    // The host ID of logical number n is the name of table row n.
    auto* parameter = processor->parameters.getParameter(getParameterTable()[(size_t) number].name);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

juce::Image renderEditor(GUI& editor)
{
    return editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
}

juce::Image resourcePicture(const juce::String& fileName)
{
    return juce::ImageFileFormat::loadFrom(juce::File(SINEWHORL_RESOURCES_DIR).getChildFile(fileName));
}

juce::Image asWindow(const juce::Image& picture)
{
    juce::Image window(juce::Image::RGB, EditorLayout::windowWidth, EditorLayout::windowHeight, true);
    juce::Graphics g(window);
    g.drawImage(picture, window.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return window;
}

std::vector<juce::Rectangle<int>> visibleChildAreas(GUI& editor)
{
    std::vector<juce::Rectangle<int>> areas;
    for (auto* child : editor.getChildren())
        if (child->isVisible())
            areas.push_back(child->getBounds());
    return areas;
}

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
