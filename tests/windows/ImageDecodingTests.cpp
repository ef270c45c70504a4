// The framework's PNG and JPEG codecs and the editor's own picture decoders in the Windows module
// run on libpng, libjpeg, giflib and zlib built for MinGW from Debian's sources (Debian's framework
// package bundles none of them). These check that the framework and those libraries agree on their
// interfaces, libjpeg's `boolean` above all, whose size the framework's headers and the library's
// build must see alike: a mismatch shifts every field after it in libjpeg's structures. And that a
// fatal error inside libpng or libjpeg leaves the library by its long jump, which on 64-bit Windows
// unwinds the stack through the system's exception tables, and comes back as a refusal.

#include "editor/PictureDecoder.h"

#include <juce_graphics/juce_graphics.h>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            largest = std::max({ largest, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                                 std::abs(p.getBlue() - q.getBlue()) });
        }
    return largest;
}

// A GIF in four colours, one per quarter, written by giflib; an interlaced one stores its rows in
// the four passes' order.
const GifColorType quarterColours[] = { { 200, 30, 40 }, { 20, 180, 60 }, { 30, 40, 220 }, { 240, 220, 20 } };

int quarterOf(int x, int y)
{
    return (x * 2 / width) + 2 * (y * 2 / height);
}

juce::Image makeQuarters()
{
    juce::Image picture(juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto& c = quarterColours[quarterOf(x, y)];
            picture.setPixelAt(x, y, juce::Colour(c.Red, c.Green, c.Blue));
        }
    return picture;
}

// The rows of a 23-row frame in the order the file holds them; interlaced: every eighth row from
// 0, every eighth from 4, every fourth from 2, every second from 1.
std::vector<int> rowsInStoredOrder(bool interlaced)
{
    static_assert(height == 23);
    if (interlaced)
        return { 0, 8, 16, 4, 12, 20, 2, 6, 10, 14, 18, 22, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21 };
    std::vector<int> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(y);
    return rows;
}

int writeToStream(GifFileType* gif, const GifByteType* bytes, int length)
{
    return static_cast<juce::MemoryOutputStream*>(gif->UserData)->write(bytes, (size_t) length) ? length : 0;
}

juce::MemoryBlock encodeQuartersAsGif(bool interlaced)
{
    juce::MemoryOutputStream stream;
    int error = 0;
    GifFileType* gif = EGifOpen(&stream, writeToStream, &error);
    EXPECT_NE(gif, nullptr);
    if (gif == nullptr)
        return {};

    ColorMapObject* colours = GifMakeMapObject(4, quarterColours);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 2, 0, colours), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr), GIF_OK);
    std::vector<GifPixelType> row((size_t) width);
    for (const int y : rowsInStoredOrder(interlaced))
    {
        for (int x = 0; x < width; ++x)
            row[(size_t) x] = (GifPixelType) quarterOf(x, y);
        EXPECT_EQ(EGifPutLine(gif, row.data(), width), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(colours);
    return stream.getMemoryBlock();
}

juce::MemoryBlock damaged(juce::MemoryBlock bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

juce::MemoryBlock cut(const juce::MemoryBlock& bytes, size_t length)
{
    return juce::MemoryBlock(bytes.getData(), length);
}

// Where a chunk or marker begins in a file.
size_t offsetOf(const juce::MemoryBlock& bytes, const std::string& marker)
{
    const std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());
    const auto at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << "no " << marker;
    return at == std::string::npos ? 0 : at;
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

TEST(ImageDecodingOnWindows, OurDecodersReadEveryFormatTheEditorTakes)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(1.0f);
    const auto picture = makePicture();
    const auto quarters = makeQuarters();

    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        PictureFormat format;
        const juce::Image& expected;
        int tolerance;
    } cases[] = {
        { "PNG", encode(png, picture), PictureFormat::png, picture, 0 },
        { "JPEG", encode(jpeg, picture), PictureFormat::jpeg, picture, 12 },
        { "GIF", encodeQuartersAsGif(false), PictureFormat::gif, quarters, 0 },
        { "interlaced GIF", encodeQuartersAsGif(true), PictureFormat::gif, quarters, 0 },
    };

    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        const auto decoded = decodePicture(entry.format, entry.bytes.getData(), entry.bytes.getSize());
        ASSERT_TRUE(decoded.isValid());
        ASSERT_EQ(decoded.getWidth(), width);
        ASSERT_EQ(decoded.getHeight(), height);
        EXPECT_LE(largestDifference(entry.expected, decoded), entry.tolerance);
    }
}

// Each damage below makes the library give up on the file, most of them by a fatal error.
TEST(ImageDecodingOnWindows, DamagedFilesAreRefusedWithoutCrashing)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    const auto pngBytes = encode(png, makePicture());
    const auto jpegBytes = encode(jpeg, makePicture());
    const auto gifBytes = encodeQuartersAsGif(false);
    const auto pngData = offsetOf(pngBytes, "IDAT") + 4;
    const auto jpegFrame = offsetOf(jpegBytes, "\xff\xc0");
    constexpr size_t gifCodeSize = 13 + 4 * 3 + 10; // header, colour table, frame descriptor

    const struct
    {
        const char* what;
        PictureFormat format;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "PNG whose compressed rows fail their checksum", PictureFormat::png,
          damaged(pngBytes, pngData + 5, (char) (pngBytes[pngData + 5] ^ 0x55)) },
        { "PNG cut inside its rows", PictureFormat::png, cut(pngBytes, pngData + 20) },
        { "JPEG of a sample precision no decoder here reads", PictureFormat::jpeg,
          damaged(jpegBytes, jpegFrame + 4, 12) },
        { "JPEG with no colour component", PictureFormat::jpeg, damaged(jpegBytes, jpegFrame + 9, 0) },
        { "GIF with an impossible code size", PictureFormat::gif, damaged(gifBytes, gifCodeSize, 12) },
        { "GIF cut inside its frame", PictureFormat::gif, cut(gifBytes, gifCodeSize + 3) },
    };

    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        EXPECT_FALSE(decodePicture(entry.format, entry.bytes.getData(), entry.bytes.getSize()).isValid());
    }

    EXPECT_TRUE(decodePicture(PictureFormat::png, pngBytes.getData(), pngBytes.getSize()).isValid())
        << "the decoders still work after their errors";
}
