// The framework's PNG and JPEG codecs in the Windows module run on libpng, libjpeg and zlib built
// for MinGW from Debian's sources (Debian's framework package bundles none of them). These check
// that the framework and those libraries agree on their interfaces, libjpeg's `boolean` above all,
// whose size the framework's headers and the library's build must see alike: a mismatch shifts
// every field after it in libjpeg's structures.

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int width = 37;
constexpr int height = 23;

// Each channel a gradient in its own direction: wrong strides, channel orders or row orders all
// show, and the picture is smooth enough for JPEG to keep it close.
juce::Image makePicture()
{
    juce::Image picture(juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt(x, y,
                               juce::Colour(static_cast<juce::uint8>(x * 255 / (width - 1)),
                                            static_cast<juce::uint8>((x + y) * 255 / (width + height - 2)),
                                            static_cast<juce::uint8>(255 - y * 255 / (height - 1))));
    return picture;
}

juce::MemoryBlock encode(juce::ImageFileFormat& format, const juce::Image& picture)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(format.writeImageToStream(picture, stream));
    return stream.getMemoryBlock();
}

// The largest difference of any channel of any pixel.
int largestDifference(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            largest = std::max({ largest, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                                 std::abs(p.getBlue() - q.getBlue()) });
        }
    return largest;
}
} // namespace

TEST(ImageDecodingOnWindows, PngAndJpegDecodeWhatWasEncoded)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(1.0f);

    const struct
    {
        const char* what;
        juce::ImageFileFormat& format;
        int tolerance; // JPEG is lossy
    } cases[] = { { "PNG", png, 0 }, { "JPEG", jpeg, 12 } };

    const auto picture = makePicture();
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        const auto bytes = encode(entry.format, picture);
        ASSERT_GT(bytes.getSize(), 0u);

        // As themes are read: the format is recognised from the content.
        const auto decoded = juce::ImageFileFormat::loadFrom(bytes.getData(), bytes.getSize());
        ASSERT_TRUE(decoded.isValid());
        ASSERT_EQ(decoded.getWidth(), width);
        ASSERT_EQ(decoded.getHeight(), height);
        EXPECT_LE(largestDifference(picture, decoded), entry.tolerance);
    }
}
