#include "ArtFixture.h"

#include "EditorLayout.h"

namespace
{
// The picture as it reads back from the PNG the generator writes: a picture with transparency
// is stored unpremultiplied, so its partly transparent pixels round on the way.
juce::Image throughPng(const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return juce::ImageFileFormat::loadFrom(out.getData(), out.getDataSize());
}

// Number of pixels in which two pictures of one size and format differ.
int countDifferentPixels(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    int different = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour(x, y) != db.getPixelColour(x, y))
                ++different;
    return different;
}

struct PngHeader
{
    juce::uint32 width = 0;
    juce::uint32 height = 0;
    int bitDepth = 0;
    int colourType = 0; // 2: RGB, 6: RGB with alpha
};

PngHeader readPngHeader(const juce::File& file)
{
    juce::MemoryBlock data;
    PngHeader h;
    if (!file.loadFileAsData(data) || data.getSize() < 26)
        return h;
    const auto* b = static_cast<const juce::uint8*>(data.getData());
    h.width = juce::ByteOrder::bigEndianInt(b + 16);
    h.height = juce::ByteOrder::bigEndianInt(b + 20);
    h.bitDepth = b[24];
    h.colourType = b[25];
    return h;
}
} // namespace

// The committed pictures are what the generator draws from today's code, layout tables, engine
// and fonts. Pixels are compared rather than bytes: the pictures are what users see, and a newer
// PNG encoder may pack the same pixels differently.
TEST(ArtReproduction, CommittedPicturesAreWhatTheGeneratorDraws)
{
    ASSERT_EQ(drawnPictures().size(), 15u);
    const auto regenerated = juce::File(SINEWHORL_REGENERATED_DIR);

    for (const auto& picture : drawnPictures())
    {
        SCOPED_TRACE(picture.name.toStdString());
        const juce::Image committed = committedPicture(picture.name);
        ASSERT_TRUE(committed.isValid()) << "missing or unreadable under resources/";
        ASSERT_EQ(committed.getBounds(), picture.image.getBounds());
        ASSERT_EQ(committed.hasAlphaChannel(), picture.image.hasAlphaChannel());

        const int different = countDifferentPixels(committed, throughPng(picture.image));
        if (different != 0)
        {
            regenerated.createDirectory();
            writePng(picture.image, regenerated.getChildFile(picture.name));
        }
        EXPECT_EQ(different, 0) << "the art has changed: the new picture is in " << regenerated.getFullPathName()
                                << "; run sinewhorl-artgen resources and commit what it draws";
    }
}

TEST(ArtReproduction, CommittedFilesHaveTheFormatsTheEditorExpects)
{
    const auto folder = juce::File(SINEWHORL_RESOURCES_DIR);
    for (const auto& picture : drawnPictures())
    {
        SCOPED_TRACE(picture.name.toStdString());
        const auto h = readPngHeader(folder.getChildFile(picture.name));
        EXPECT_EQ(h.bitDepth, 8);
        if (!picture.page.has_value())
        {
            EXPECT_EQ(h.width, (juce::uint32) EditorLayout::knobPictureSize);
            EXPECT_EQ(h.height, (juce::uint32) EditorLayout::knobPictureSize);
            EXPECT_EQ(h.colourType, 6);
        }
        else
        {
            EXPECT_EQ(h.width, (juce::uint32) EditorLayout::pictureWidth);
            EXPECT_EQ(h.height, (juce::uint32) EditorLayout::pictureHeight);
            EXPECT_EQ(h.colourType, 2);
        }
    }
}
