/*
 * Reads the size and completeness of a PNG, JPEG or GIF from its bytes without decoding any pixel,
 * and judges the result against the user-picture limits. readPictureHeader picks a reader by the
 * leading signature and hands it its own copy of a ByteReader, which the format reader walks
 * forward. Every read checks the remaining bytes first, so a truncated file ends the walk with
 * complete left false rather than reading past the buffer. Each reader sets complete only when its
 * format's end marker lies wholly within the bytes. isAcceptableUserPicture then asks for a known
 * format, complete, nonzero sides and the side and pixel limits.
 */
#include "PictureHeader.h"

#include <cstring>

namespace
{
// Bounds-checked reading over the file's bytes: every read past the end fails.
class ByteReader
{
public:
    // Holds only a pointer, so the bytes must outlive the reader; offset starts at 0 and never
    // passes count, because every read checks remaining() before it advances.
    ByteReader(const unsigned char* bytes, std::size_t count) : data(bytes), size(count) {}

    std::size_t position() const noexcept { return offset; }
    // Cannot wrap below zero, since offset only ever moves after a check against it.
    std::size_t remaining() const noexcept { return size - offset; }

    bool skip(std::size_t count) noexcept
    {
        if (count > remaining())
            return false;
        offset += count;
        return true;
    }

    bool byte(std::uint32_t& value) noexcept
    {
        if (remaining() < 1)
            return false;
        value = data[offset++];
        return true;
    }

    bool bigEndian16(std::uint32_t& value) noexcept { return bigEndian(2, value); }
    bool bigEndian32(std::uint32_t& value) noexcept { return bigEndian(4, value); }

    // Low byte first: bytes 0x01 0x02 give 0x0201, that is 513.
    bool littleEndian16(std::uint32_t& value) noexcept
    {
        if (remaining() < 2)
            return false;
        value = (std::uint32_t) data[offset] | ((std::uint32_t) data[offset + 1] << 8);
        offset += 2;
        return true;
    }

    bool startsWith(const char* text, std::size_t count) const noexcept
    {
        return remaining() >= count && std::memcmp(data + offset, text, count) == 0;
    }

    // Whether the two bytes `first`, `second` stand together anywhere from here to the end.
    bool containsPair(unsigned char first, unsigned char second) const noexcept
    {
        // The bound i + 1 < size keeps the second byte in range; with fewer than two bytes left
        // the answer is false.
        for (std::size_t i = offset; i + 1 < size; ++i)
            if (data[i] == first && data[i + 1] == second)
                return true;
        return false;
    }

private:
    // High byte first: bytes 0x01 0x02 give 0x0102, that is 258. On failure both value and offset
    // stay as they were.
    bool bigEndian(std::size_t count, std::uint32_t& value) noexcept
    {
        if (remaining() < count)
            return false;
        value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value = (value << 8) | data[offset + i];
        offset += count;
        return true;
    }

    const unsigned char* data;
    std::size_t size;
    std::size_t offset = 0;
};

//==============================================================================
// PNG: the signature, then chunks of length, type, data and checksum; the first is IHDR with the
// size, the last IEND.
constexpr char pngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t pngSignatureLength = 8;
constexpr std::uint32_t pngHeaderLength = 13;
constexpr std::uint32_t pngLargestChunk = 0x7fffffff;
constexpr std::size_t pngChecksumLength = 4;

PictureHeader readPng(ByteReader in)
{
    PictureHeader header;
    header.format = PictureFormat::png;
    // The caller has already matched the eight signature bytes, so this skip cannot fail.
    in.skip(pngSignatureLength);

    std::uint32_t length = 0, width = 0, height = 0;
    // IHDR must come first with length 13; after its type, width and height, 5 header bytes and
    // the 4-byte checksum remain, so 13 - 8 + 4 = 9 bytes are skipped. Checksums are skipped, not
    // verified.
    if (!in.bigEndian32(length) || length != pngHeaderLength || !in.startsWith("IHDR", 4) || !in.skip(4) ||
        !in.bigEndian32(width) || !in.bigEndian32(height) || !in.skip(pngHeaderLength - 8 + pngChecksumLength))
        return header;

    // The size is kept even if the chunks below run out; complete then stays false.
    header.width = width;
    header.height = height;

    // A length with the top bit set ends the walk with complete false.
    while (in.bigEndian32(length) && length <= pngLargestChunk)
    {
        // Tested before the skip below moves past the type.
        const bool isEnd = in.startsWith("IEND", 4);
        // IEND counts only when its type, data and checksum all fit: a file cut inside that
        // checksum stays incomplete.
        if (!in.skip(4) || !in.skip(length) || !in.skip(pngChecksumLength))
            break;
        if (isEnd)
        {
            header.complete = true;
            break;
        }
    }
    return header;
}

//==============================================================================
// JPEG: markers 0xFF xx, most followed by a big-endian segment length that counts itself. A
// start-of-frame segment holds the size; the scan data after start-of-scan runs to end-of-image,
// which cannot occur inside it (0xFF there is always followed by 0x00 or a restart marker).
constexpr std::uint32_t jpegStartOfImage = 0xd8;
constexpr std::uint32_t jpegEndOfImage = 0xd9;
constexpr std::uint32_t jpegStartOfScan = 0xda;
constexpr std::uint32_t jpegTemporary = 0x01;
constexpr std::uint32_t jpegFirstRestart = 0xd0;
constexpr std::uint32_t jpegLastRestart = 0xd7;

bool isJpegStartOfFrame(std::uint32_t marker)
{
    // 0xc4 (Huffman tables), 0xc8 (reserved) and 0xcc (arithmetic conditioning) share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool hasNoSegment(std::uint32_t marker)
{
    return marker == jpegTemporary || (marker >= jpegFirstRestart && marker <= jpegLastRestart);
}

PictureHeader readJpeg(ByteReader in)
{
    PictureHeader header;
    header.format = PictureFormat::jpeg;
    // The caller matched the start-of-image marker, so these two bytes are there.
    in.skip(2);
    bool sizeFound = false;

    for (;;)
    {
        std::uint32_t value = 0;
        // Between segments the next byte must be 0xFF; anything else ends the walk with complete
        // false.
        if (!in.byte(value) || value != 0xff)
            return header;

        std::uint32_t marker = 0xff;
        while (marker == 0xff) // fill bytes
            if (!in.byte(marker))
                return header;

        // These markers stand alone without a length, so the next marker follows at once.
        if (hasNoSegment(marker))
            continue;
        // Another start-of-image, or end-of-image before any scan, ends the walk with complete
        // false.
        if (marker == jpegStartOfImage || marker == jpegEndOfImage)
            return header;

        std::uint32_t length = 0;
        if (!in.bigEndian16(length) || length < 2)
            return header;
        // The length counts its own two bytes: length 17 read ending at position p gives
        // segmentEnd p + 15.
        const auto segmentEnd = in.position() + length - 2;

        if (isJpegStartOfFrame(marker))
        {
            std::uint32_t precision = 0;
            // Height comes before width in the frame header; a later start-of-frame before the
            // scan overwrites both.
            if (!in.byte(precision) || !in.bigEndian16(header.height) || !in.bigEndian16(header.width))
                return header;
            sizeFound = true;
        }

        // segmentEnd lies behind the position when a start-of-frame length below 7 cannot hold the
        // five bytes just read; such a file, like one cut inside a segment, stays incomplete.
        if (segmentEnd < in.position() || !in.skip(segmentEnd - in.position()))
            return header;

        if (marker == jpegStartOfScan)
        {
            // Complete needs a start-of-frame before this scan and a 0xFF 0xD9 pair anywhere after
            // the scan header; nothing after that pair is examined.
            header.complete = sizeFound && in.containsPair(0xff, (unsigned char) jpegEndOfImage);
            return header;
        }
    }
}

//==============================================================================
// GIF: signature, logical screen, optional global colour table, then blocks: extensions and
// images, each carrying data sub-blocks, up to the trailer ';'.
constexpr std::size_t gifSignatureLength = 6;
constexpr std::uint32_t gifExtension = '!';
constexpr std::uint32_t gifImage = ',';
constexpr std::uint32_t gifTrailer = ';';
constexpr std::uint32_t gifColourTableFlag = 0x80;

std::size_t gifColourTableBytes(std::uint32_t flags)
{
    // Bit 7 says a table follows; the low three bits n give 2 << n entries of three bytes each:
    // flags 0x87 gives 3 × 256 = 768 bytes, flags 0x07 gives 0.
    return (flags & gifColourTableFlag) != 0 ? 3u * (2u << (flags & 7u)) : 0u;
}

// Each sub-block is a length byte and that many bytes; a zero length ends the run and is consumed.
// Running out of bytes first gives false.
bool skipGifSubBlocks(ByteReader& in)
{
    for (;;)
    {
        std::uint32_t length = 0;
        if (!in.byte(length))
            return false;
        if (length == 0)
            return true;
        if (!in.skip(length))
            return false;
    }
}

PictureHeader readGif(ByteReader in)
{
    PictureHeader header;
    header.format = PictureFormat::gif;
    std::uint32_t screenWidth = 0, screenHeight = 0, flags = 0;
    // After the signature come the screen width, height and flags, then two more bytes skipped,
    // then the global colour table whose size the flags give.
    if (!in.skip(gifSignatureLength) || !in.littleEndian16(screenWidth) || !in.littleEndian16(screenHeight) ||
        !in.byte(flags) || !in.skip(2) || !in.skip(gifColourTableBytes(flags)))
        return header;

    bool frameFound = false;
    for (;;)
    {
        std::uint32_t block = 0;
        if (!in.byte(block))
            return header;

        // The trailer makes the file complete only after at least one image, so a GIF of
        // extensions alone is refused.
        if (block == gifTrailer)
        {
            header.complete = frameFound;
            return header;
        }

        if (block == gifExtension)
        {
            // Skips the one-byte label, then the extension's sub-blocks.
            if (!in.skip(1) || !skipGifSubBlocks(in))
                return header;
        }
        else if (block == gifImage)
        {
            std::uint32_t width = 0, height = 0, imageFlags = 0;
            // Skips the four bytes of left and top position, reads the frame size and flags, then
            // skips the local colour table and the one byte before the image's sub-blocks.
            if (!in.skip(4) || !in.littleEndian16(width) || !in.littleEndian16(height) || !in.byte(imageFlags) ||
                !in.skip(gifColourTableBytes(imageFlags)) || !in.skip(1) || !skipGifSubBlocks(in))
                return header;
            // Only the first image's size is kept; later images need only be well formed for the
            // walk to go on.
            if (!frameFound)
            {
                header.width = width;
                header.height = height;
                frameFound = true;
            }
        }
        else
            return header;
    }
}
} // namespace

PictureHeader readPictureHeader(const unsigned char* data, std::size_t size) noexcept
{
    const ByteReader in(data, size);

    if (in.startsWith(pngSignature, pngSignatureLength))
        return readPng(in);
    // The start-of-image marker followed by the 0xFF that opens the next marker.
    if (in.startsWith("\xff\xd8\xff", 3))
        return readJpeg(in);
    if (in.startsWith("GIF87a", gifSignatureLength) || in.startsWith("GIF89a", gifSignatureLength))
        return readGif(in);
    // Any other signature gives the default header: unknown format, zero size, incomplete.
    return {};
}

bool isAcceptableUserPicture(const PictureHeader& header) noexcept
{
    using namespace UserPictureLimits;
    // Sides and area are checked apart: 8192 × 4096 passes both side limits but its 33,554,432
    // pixels exceed 25,000,000, while 5000 × 5000 is exactly 25,000,000 and passes.
    return header.format != PictureFormat::unknown && header.complete && header.width > 0 && header.height > 0 &&
           header.width <= maximumSide && header.height <= maximumSide &&
           (std::uint64_t) header.width * header.height <= maximumPixels;
}
