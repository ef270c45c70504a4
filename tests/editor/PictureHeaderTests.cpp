/*
 * Reads the header of PNG, JPEG and GIF byte blocks and checks the reported format, size and
 * completeness, and whether isAcceptableUserPicture accepts the result. The helpers build or
 * damage files: hand-written one-pixel GIFs, a JPEG with a new frame size, and prefixes cut from a
 * file. Further tests check that no prefix of a file counts as complete, that fitToPictureSize
 * stretches a picture onto an opaque 1360 × 1280 canvas, and that randomly damaged files which
 * pass the header check decode to a picture or to nothing.
 */
#include "EditorFixture.h"

#include "editor/PictureDecoder.h"
#include "editor/PictureHeader.h"
#include "editor/UserPicture.h"

namespace
{
PictureHeader headerOf(const juce::MemoryBlock& bytes)
{
    return readPictureHeader(static_cast<const unsigned char*>(bytes.getData()), bytes.getSize());
}

juce::MemoryBlock bytesOf(std::initializer_list<unsigned char> values)
{
    // The bytes are copied into a vector because MemoryBlock needs a pointer and a length, which
    // an initializer_list does not offer directly.
    const std::vector<unsigned char> v(values);
    return juce::MemoryBlock(v.data(), v.size());
}

// A GIF of one frame: a 2-colour table and the LZW data of one pixel.
juce::MemoryBlock gif(unsigned screenWidth, unsigned frameWidth, unsigned frameHeight, bool withTrailer = true)
{
    // The widths and heights are written little-endian, low byte first. The global table holds red
    // and black, the comment extension is placed before the frame so the reader must skip it, and
    // the frame's two-byte data sub-block ends with a zero terminator.
    auto bytes = bytesOf({ 'G', 'I', 'F', '8', '9', 'a', (unsigned char) screenWidth,
                           (unsigned char) (screenWidth >> 8), 1, 0, 0x80, 0, 0, 0xff, 0, 0, 0, 0, 0,
                           // a comment extension
                           '!', 0xfe, 3, 'h', 'i', '!', 0,
                           // the frame
                           ',', 0, 0, 0, 0, (unsigned char) frameWidth, (unsigned char) (frameWidth >> 8),
                           (unsigned char) frameHeight, (unsigned char) (frameHeight >> 8), 0, 2, 2, 0x44, 0x01, 0 });
    // Without the ';' trailer the file has no end marker, so the header reader must report it as
    // incomplete.
    if (withTrailer)
        bytes.append(";", 1);
    return bytes;
}

// Replaces the size in the first start-of-frame segment of a JPEG.
juce::MemoryBlock withJpegSize(juce::MemoryBlock jpeg, unsigned width, unsigned height)
{
    const auto* data = static_cast<const unsigned char*>(jpeg.getData());
    // The scan starts after the two-byte start marker, and the bound i + 9 < size keeps every byte
    // up to i + 8 inside the block. Markers 0xc0 and 0xc2 are the baseline and progressive frame
    // starts.
    for (size_t i = 2; i + 9 < jpeg.getSize(); ++i)
        if (data[i] == 0xff && (data[i + 1] == 0xc0 || data[i + 1] == 0xc2))
        {
            const unsigned char size[] = { (unsigned char) (height >> 8), (unsigned char) height,
                                           (unsigned char) (width >> 8), (unsigned char) width };
            // In the frame segment, the big-endian height sits at offset 5 and the width at offset
            // 7, so the four bytes replace both.
            jpeg.copyFrom(size, (int) i + 5, 4);
            return jpeg;
        }
    // Fails the test but still returns the unchanged JPEG, so the case table can be built.
    ADD_FAILURE() << "no start of frame";
    return jpeg;
}

juce::MemoryBlock cut(const juce::MemoryBlock& bytes, size_t length)
{
    // The length is clamped, so asking for more than the block holds returns the whole block.
    return juce::MemoryBlock(bytes.getData(), std::min(length, bytes.getSize()));
}
} // namespace

TEST(PictureHeader, SizeFormatAndCompletenessComeFromTheHeaderAlone)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto png = encodePng(makeTestPicture(300, 200));
    const auto jpeg = encodeJpeg(makeTestPicture(300, 200));

    auto pngWithTrailingBytes = png;
    pngWithTrailingBytes.append("trailing", 8);
    auto hugePng = png;
    // 100000 is 0x000186a0, written big-endian over the width and the height of the PNG's first
    // header chunk.
    const unsigned char big[] = { 0x00, 0x01, 0x86, 0xa0 }; // 100000
    hugePng.copyFrom(big, 16, 4);
    hugePng.copyFrom(big, 20, 4);

    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        PictureFormat format;
        unsigned width, height;
        // `complete` means the file's end marker was found; `acceptable` is the verdict of
        // isAcceptableUserPicture.
        bool complete, acceptable;
    } cases[] = {
        { "PNG", png, PictureFormat::png, 300, 200, true, true },
        { "PNG with bytes after its end", pngWithTrailingBytes, PictureFormat::png, 300, 200, true, true },
        { "PNG cut before its end", cut(png, png.getSize() - 1), PictureFormat::png, 300, 200, false, false },
        { "PNG cut inside its header", cut(png, 20), PictureFormat::png, 0, 0, false, false },
        { "PNG declaring 100000 x 100000", hugePng, PictureFormat::png, 100000, 100000, true, false },
        { "JPEG", jpeg, PictureFormat::jpeg, 300, 200, true, true },
        { "JPEG cut in its scan", cut(jpeg, jpeg.getSize() - 2), PictureFormat::jpeg, 300, 200, false, false },
        { "JPEG cut in its headers", cut(jpeg, 100), PictureFormat::jpeg, 0, 0, false, false },
        { "JPEG declaring 60000 x 60000", withJpegSize(jpeg, 60000, 60000), PictureFormat::jpeg, 60000, 60000, true,
          false },
        { "JPEG at the side limit", withJpegSize(jpeg, 8192, 2000), PictureFormat::jpeg, 8192, 2000, true, true },
        { "JPEG past the side limit", withJpegSize(jpeg, 8193, 100), PictureFormat::jpeg, 8193, 100, true, false },
        { "JPEG past the side limit in height", withJpegSize(jpeg, 100, 8193), PictureFormat::jpeg, 100, 8193, true,
          false },
        { "JPEG of exactly the largest pixel count", withJpegSize(jpeg, 5000, 5000), PictureFormat::jpeg, 5000, 5000,
          true, true },
        { "JPEG one row past the pixel limit", withJpegSize(jpeg, 5000, 5001), PictureFormat::jpeg, 5000, 5001, true,
          false },
        { "JPEG past the pixel limit", withJpegSize(jpeg, 8000, 3200), PictureFormat::jpeg, 8000, 3200, true, false },
        { "JPEG of zero height", withJpegSize(jpeg, 300, 0), PictureFormat::jpeg, 300, 0, true, false },
        { "GIF", gif(1, 1, 1), PictureFormat::gif, 1, 1, true, true },
        { "GIF whose frame is larger than its screen", gif(1, 9000, 9000), PictureFormat::gif, 9000, 9000, true,
          false },
        { "GIF without its trailer", gif(1, 1, 1, false), PictureFormat::gif, 1, 1, false, false },
        { "text", bytesOf({ 'h', 'e', 'l', 'l', 'o' }), PictureFormat::unknown, 0, 0, false, false },
        { "nothing", juce::MemoryBlock(), PictureFormat::unknown, 0, 0, false, false },
        { "a PNG signature alone", cut(png, 8), PictureFormat::png, 0, 0, false, false },
        { "a JPEG start alone", bytesOf({ 0xff, 0xd8, 0xff }), PictureFormat::jpeg, 0, 0, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto header = headerOf(c.bytes);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.complete, c.complete);
        EXPECT_EQ(isAcceptableUserPicture(header), c.acceptable);
    }
}

// Every prefix of a valid file is read without a read past its end (the sanitizer and valgrind
// runs see to that) and, short of the end marker, is never complete.
TEST(PictureHeader, NoPrefixOfAFileCountsAsComplete)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    for (const auto& bytes : { encodePng(makeTestPicture(40, 30)), encodeJpeg(makeTestPicture(40, 30)), gif(1, 1, 1) })
    {
        // The full length is left out of this loop; it is checked as complete after the loop.
        for (size_t length = 0; length < bytes.getSize(); ++length)
        {
            // The copy owns exactly `length` bytes, so any read past the prefix falls outside its
            // allocation.
            const std::vector<unsigned char> prefix(static_cast<const unsigned char*>(bytes.getData()),
                                                    static_cast<const unsigned char*>(bytes.getData()) + length);
            EXPECT_FALSE(readPictureHeader(prefix.data(), prefix.size()).complete) << "length " << length;
        }
        EXPECT_TRUE(headerOf(bytes).complete);
    }
}

// An accepted picture is brought to the built-in pictures' size once, on an opaque canvas.
TEST(UserPicture, AcceptedPicturesAreFittedToThePictureSizeAtLoad)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // The image starts fully transparent; only its left half is then painted white.
    juce::Image translucent(juce::Image::ARGB, 100, 50, true);
    translucent.clear({ 0, 0, 50, 50 }, juce::Colours::white);

    // The picture is stretched to fill the canvas without keeping its aspect ratio: 100 × 50
    // becomes 1360 × 1280, 13.6 times wider and 25.6 times taller. So x 300 comes from source
    // column about 22 (white), and x 1000 from about 73 (transparent).
    const auto fitted = fitToPictureSize(translucent);
    EXPECT_EQ(fitted.getWidth(), 1360);
    EXPECT_EQ(fitted.getHeight(), 1280);
    EXPECT_FALSE(fitted.hasAlphaChannel());
    EXPECT_EQ(fitted.getPixelAt(300, 640), juce::Colours::white);
    EXPECT_EQ(fitted.getPixelAt(1000, 640), juce::Colours::black) << "transparent parts show black";
}

// Damaged files that still look acceptable from their header reach the decoder; every one of
// them must come back as a picture or as nothing, never as a crash. (Before the decoders were
// given error handlers that leave the libraries, the first corrupt PNG row crashed the host.)
TEST(UserPicture, DamagedPicturesDecodeToAPictureOrToNothing)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
    juce::Random random(20240611);
    const juce::MemoryBlock originals[] = { encodePng(makeTestPicture(64, 48)), encodeJpeg(makeTestPicture(64, 48)),
                                            gif(1, 1, 1) };
    int decoded = 0, refused = 0, reachedDecoder = 0;

    for (const auto& original : originals)
        for (int round = 0; round < 400; ++round)
        {
            auto damaged = original;
            const int changes = 1 + random.nextInt(8);
            for (int i = 0; i < changes; ++i)
                damaged[(size_t) random.nextInt((int) damaged.getSize())] = (char) random.nextInt(256);

            const auto header = headerOf(damaged);
            // Only files that pass the header check are decoded, as the editor would decode them.
            if (!isAcceptableUserPicture(header))
                continue;

            ++reachedDecoder;
            const auto picture = decodePicture(header.format, damaged.getData(), damaged.getSize());
            ++(picture.isValid() ? decoded : refused);
        }

    // Of the 1200 damaged files (three originals × 400 rounds), most must still pass the header
    // check, and both outcomes must occur often enough to show each path is exercised.
    EXPECT_GT(reachedDecoder, 300);
    EXPECT_GT(refused, 10) << "the damage should make some files undecodable";
    EXPECT_GT(decoded, 10);
}
