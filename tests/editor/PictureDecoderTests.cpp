#include "editor/PictureDecoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int stripeWidth = 2;
constexpr int stripeHeight = 16;
constexpr int redStep = 16; // row y is red 16 * y

// The rows of a 16-row interlaced frame in the order the file holds them: every eighth row from
// 0, every eighth from 4, every fourth from 2, every second from 1.
constexpr int interlacedRowOrder[stripeHeight] = { 0, 8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15 };

int appendToBlock(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<juce::MemoryBlock*>(gif->UserData)->append(bytes, (size_t) length);
    return length;
}

// A 2 × 16 interlaced GIF written by giflib, one colour per row: colour index y, red 16 * y.
juce::MemoryBlock interlacedStripes()
{
    juce::MemoryBlock bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToBlock, &error);
    if (gif == nullptr)
    {
        ADD_FAILURE() << "giflib cannot open a writer: " << error;
        return {};
    }

    GifColorType reds[stripeHeight] {};
    for (int y = 0; y < stripeHeight; ++y)
        reds[y].Red = (GifByteType) (redStep * y);
    ColorMapObject* colours = GifMakeMapObject(stripeHeight, reds);

    EXPECT_EQ(EGifPutScreenDesc(gif, stripeWidth, stripeHeight, 4, 0, colours), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, stripeWidth, stripeHeight, true, nullptr), GIF_OK);
    for (const int y : interlacedRowOrder)
    {
        GifPixelType row[stripeWidth] = { (GifPixelType) y, (GifPixelType) y };
        EXPECT_EQ(EGifPutLine(gif, row, stripeWidth), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(colours);
    return bytes;
}

// A 2 × 1 GIF with a two-colour table (red, blue) whose LZW data, at the smallest code size GIF
// allows (2, so 3-bit codes), holds colour indices 0 and 3: clear (4), 0, 3, end (5), least
// significant bit first.
constexpr unsigned char gifWithIndexPastItsTable[] = {
    'G',  'I', 'F',  '8',  '9', 'a',  2, 0, 1, 0, 0x80, 0, 0, // screen 2 × 1, a table of 2 colours
    0xff, 0,   0,    0,    0,   0xff,                         // red, blue
    ',',  0,   0,    0,    0,   2,    0, 1, 0, 0,             // the frame: 2 × 1, no table of its own
    2,    2,   0xc4, 0x0a, 0,                                 // code size 2; one sub-block of 2 bytes
    ';',
};
} // namespace

// An interlaced GIF stores its rows in four passes; each must land on its own row.
TEST(PictureDecoder, InterlacedGifRowsLandInTheirPlaces)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto bytes = interlacedStripes();
    const auto picture = decodePicture(PictureFormat::gif, bytes.getData(), bytes.getSize());

    ASSERT_TRUE(picture.isValid());
    ASSERT_EQ(picture.getWidth(), stripeWidth);
    ASSERT_EQ(picture.getHeight(), stripeHeight);
    for (int y = 0; y < stripeHeight; ++y)
        for (int x = 0; x < stripeWidth; ++x)
            EXPECT_EQ(picture.getPixelAt(x, y), juce::Colour((juce::uint8)(redStep * y), 0, 0))
                << x << ", " << y << ": " << picture.getPixelAt(x, y).toString();
}

// A colour index the table has no entry for shows nothing, rather than whatever lies past the
// table.
TEST(PictureDecoder, GifIndicesPastTheColourTableAreTransparent)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto picture = decodePicture(PictureFormat::gif, gifWithIndexPastItsTable, sizeof(gifWithIndexPastItsTable));

    ASSERT_TRUE(picture.isValid());
    ASSERT_EQ(picture.getWidth(), 2);
    EXPECT_EQ(picture.getPixelAt(0, 0), juce::Colours::red);
    EXPECT_EQ(picture.getPixelAt(1, 0).getAlpha(), 0) << picture.getPixelAt(1, 0).toString();
}
