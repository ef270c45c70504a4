#pragma once

#include <cstddef>
#include <cstdint>

// What a picture file says about itself, read from its bytes without decoding any pixel: which of
// the formats the editor decodes it is, the size the decoder would allocate, and whether the file
// runs to its format's end marker. A decoder handed a file that declares 100000 × 100000 pixels
// allocates that much before it reads a row, so a user's file is judged on this first.

enum class PictureFormat
{
    unknown,
    png,
    jpeg,
    gif,
};

struct PictureHeader
{
    PictureFormat format = PictureFormat::unknown;
    std::uint32_t width = 0; // of the first frame, for a GIF: that is what the decoder allocates
    std::uint32_t height = 0;
    bool complete = false; // the structure runs to the end marker within the bytes
};

PictureHeader readPictureHeader(const unsigned char* data, std::size_t size) noexcept;

// Limits for a user's background picture. The built-in pictures are 1360 × 1280 and a few
// hundred kilobytes; a picture for a 680 × 640 window has no use for more than this.
namespace UserPictureLimits
{
constexpr std::int64_t maximumFileBytes = 32 * 1024 * 1024;
constexpr std::uint32_t maximumSide = 8192;
constexpr std::uint64_t maximumPixels = 25'000'000;
} // namespace UserPictureLimits

// A picture worth decoding: a known format, complete, and within the limits.
bool isAcceptableUserPicture(const PictureHeader& header) noexcept;
