/*
 * Shared support for the art tests. A global test environment loads the faces before the first
 * test and releases them after the last. The pictures are drawn once, on first request, and kept
 * for the rest of the program. Helpers look a picture up by name, read committed pictures from the
 * resources directory, read a pixel at window-unit coordinates scaled by pictureScale, and measure
 * how far apart two colours are.
 */
#include "ArtFixture.h"

#include "EditorLayout.h"

#include <cstdlib>

namespace
{
// The faces stay loaded for the whole test program, so a test can letter pictures of its own.
class ArtFaces : public ::testing::Environment
{
public:
    void SetUp() override { loaded = loadFaces(error); }
    void TearDown() override { releaseFaces(); }

    bool loaded = false;
    juce::String error;
};

// gtest owns the registered environment and calls SetUp before any test runs, so loaded and error
// are set by the time a test reads them.
ArtFaces* const faces = static_cast<ArtFaces*>(::testing::AddGlobalTestEnvironment(new ArtFaces));

struct DrawnPictures
{
    std::vector<Picture> pictures;

    DrawnPictures()
    {
        // If the faces failed to load, the list stays empty and facesAreLoaded has already
        // recorded the failure.
        if (facesAreLoaded())
            pictures = renderPictures();
    }
};
} // namespace

bool facesAreLoaded()
{
    if (!faces->loaded)
        ADD_FAILURE() << faces->error;
    return faces->loaded;
}

const std::vector<Picture>& drawnPictures()
{
    // A function-local static, so the drawing happens once, on the first call.
    static const DrawnPictures drawn;
    return drawn.pictures;
}

const Picture& drawnPicture(const juce::String& name)
{
    for (const auto& picture : drawnPictures())
        if (picture.name == name)
            return picture;
    // Gives the caller something to reference after the failure is recorded.
    static const Picture none {};
    ADD_FAILURE() << "no picture " << name;
    return none;
}

juce::Image committedPicture(const juce::String& name)
{
    return juce::ImageFileFormat::loadFrom(juce::File(SINEWHORL_RESOURCES_DIR).getChildFile(name));
}

juce::Colour pixelAt(const juce::Image& image, float x, float y)
{
    const float s = (float) EditorLayout::pictureScale;
    // floor selects the pixel whose top-left corner is at the point. With a scale of 2, x = 10.7
    // gives 21.4, which floors to pixel 21.
    return image.getPixelAt((int) std::floor(x * s), (int) std::floor(y * s));
}

int colourDistance(juce::Colour a, juce::Colour b)
{
    // Only the largest channel gap counts. For example, (10,200,30) and (13,190,30) differ by
    // max(3,10,0) = 10.
    return std::max({ std::abs((int) a.getRed() - (int) b.getRed()), std::abs((int) a.getGreen() - (int) b.getGreen()),
                      std::abs((int) a.getBlue() - (int) b.getBlue()) });
}

std::vector<const Picture*> mainPagePictures()
{
    std::vector<const Picture*> out;
    for (const auto& picture : drawnPictures())
        if (picture.page == EditorPage::main)
            out.push_back(&picture);
    return out;
}
