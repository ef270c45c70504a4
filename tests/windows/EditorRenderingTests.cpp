// The editor in the Windows module: the same component drawn by the framework's Windows code,
// whose images are GDI sections and whose fonts are GDI fonts. Rendered off-screen, so no window
// or display is needed (Wine's null driver has none).

#include "ScratchProfile.h"
#include "editor/BuiltInResources.h"
#include "editor/DisplayFont.h"
#include "editor/EditorLayout.h"
#include "editor/GUI.h"
#include "engine/Processor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The mean difference per colour channel (0 to 255) over every pixel of `area`.
double meanDifference(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData first(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second(b, juce::Image::BitmapData::readOnly);
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = first.getPixelColour(x, y), q = second.getPixelColour(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen()) +
                   std::abs(p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * area.getWidth() * area.getHeight());
}

// The embedded picture of a page as the window shows it: at half its size.
juce::Image pictureAsWindow(const char* fileName)
{
    const auto picture = decodeBuiltInPicture(fileName);
    juce::Image window(juce::Image::RGB, EditorLayout::windowWidth, EditorLayout::windowHeight, true);
    juce::Graphics g(window);
    g.drawImage(picture, window.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return window;
}

// The pixels of `image` that differ visibly from its top-left pixel.
int markedPixels(const juce::Image& image)
{
    const auto background = image.getPixelAt(0, 0);
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += std::abs(image.getPixelAt(x, y).getBrightness() - background.getBrightness()) > 0.25f ? 1 : 0;
    return count;
}

class EditorOnWindows : public ScratchProfileTest
{
protected:
    std::unique_ptr<Processor> processor = std::make_unique<Processor>();
};
} // namespace

// The main page: its picture where nothing covers it, knobs drawn where they stand. Loosely: the
// page may paint readouts over its picture.
TEST_F(EditorOnWindows, TheMainPageRendersOffScreenAsItsPictureWithItsKnobs)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditor());
    auto* gui = dynamic_cast<GUI*>(editor.get());
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(gui->getPage(), EditorPage::main);
    ASSERT_EQ(gui->getLocalBounds(), juce::Rectangle<int>(EditorLayout::windowWidth, EditorLayout::windowHeight));

    const auto rendered = gui->createComponentSnapshot(gui->getLocalBounds(), true, 1.0f);
    const auto expected = pictureAsWindow("main.png");
    ASSERT_TRUE(expected.isValid());

    juce::RectangleList<int> uncovered(gui->getLocalBounds());
    int knobs = 0;
    for (auto* child : gui->getChildren())
        if (child->isVisible())
        {
            uncovered.subtract(child->getBounds());
            ++knobs;
            SCOPED_TRACE(child->getBounds().toString().toStdString());
            EXPECT_GT(meanDifference(rendered, expected, child->getBounds()), 1.0) << "no knob drawn";
        }
    ASSERT_GT(knobs, 0);

    double sum = 0.0, area = 0.0;
    for (const auto& part : uncovered)
    {
        sum += meanDifference(rendered, expected, part) * part.getWidth() * part.getHeight();
        area += part.getWidth() * part.getHeight();
    }
    EXPECT_LT(sum / area, 3.0);

    // Written for a look by eye, beside the Linux build's snapshots.
    const auto snapshot = juce::File::getCurrentWorkingDirectory().getChildFile("windows-editor-main.png");
    snapshot.deleteFile();
    juce::FileOutputStream stream(snapshot);
    EXPECT_TRUE(stream.openedOk() && juce::PNGImageFormat().writeImageToStream(rendered, stream));
}

// GDI makes a font of the embedded bytes only under the family name the file gives itself; a name
// it does not know gets a substitute silently. The display font is monospaced, its substitutes are
// not.
TEST_F(EditorOnWindows, TheDisplayFontIsTheEmbeddedMonospacedFaceAndDrawsText)
{
    const auto typeface = createDisplayTypeface();
    ASSERT_NE(typeface, nullptr);
    EXPECT_TRUE(typeface->getName().startsWith("JetBrains Mono")) << typeface->getName();

    const auto font = getDisplayFont();
    EXPECT_EQ(font.getTypefacePtr()->getName(), typeface->getName());
    const auto narrow = font.getStringWidthFloat("iiiiiiii");
    EXPECT_GT(narrow, 0.0f);
    EXPECT_FLOAT_EQ(font.getStringWidthFloat("WWWWWWWW"), narrow);

    juce::Image text(juce::Image::RGB, 200, 40, true);
    {
        juce::Graphics g(text);
        g.fillAll(juce::Colours::black);
        g.setColour(juce::Colours::white);
        g.setFont(font);
        g.drawText("-12.5 dB", text.getBounds(), juce::Justification::centred);
    }
    EXPECT_GT(markedPixels(text), 50);
}
