/*
 * Decodes PNG, JPEG and GIF bytes into framework images. A build flag decides whether the
 * framework's bundled decoders or the system libraries are used. decodePicture dispatches on the
 * format, and each decoder returns a null image on failure instead of throwing. The JPEG and GIF
 * paths refuse a side beyond UserPictureLimits::maximumSide before allocating their pixel buffers.
 * For GIF, only the first frame is ever read.
 */
#include "PictureDecoder.h"

#if !JUCE_INCLUDE_PNGLIB_CODE
#include <png.h>
#endif

#if !JUCE_INCLUDE_JPEGLIB_CODE
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#endif

#if SINEWHORL_HAS_GIFLIB
#include <gif_lib.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
#if JUCE_INCLUDE_PNGLIB_CODE || JUCE_INCLUDE_JPEGLIB_CODE
// The framework's own copies of the libraries come with error handling that works.
juce::Image decodeWithFramework(juce::ImageFileFormat&& format, const void* data, std::size_t size)
{
    // With no internal copy, the stream reads `data` directly, so the bytes must stay valid while
    // decoding.
    juce::MemoryInputStream stream(data, size, false);
    return format.decodeImage(stream);
}
#endif

#if !JUCE_INCLUDE_PNGLIB_CODE
// libpng's simplified interface keeps its own error handling: a failure is a return value.
juce::Image decodePng(const void* data, std::size_t size)
{
    png_image png {};
    // The simplified interface requires the version to be set before the image is opened.
    png.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory(&png, data, size) == 0)
        return {};

    png.format = PNG_FORMAT_RGBA;
    // The format must be set before this: PNG_IMAGE_SIZE then gives 4 bytes per pixel, width times
    // height pixels.
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));

    // A row stride of 0 means rows packed back to back. On failure the png_image is freed before
    // returning.
    if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0)
    {
        png_image_free(&png);
        return {};
    }

    juce::Image image(juce::Image::ARGB, (int) png.width, (int) png.height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const auto* source = rgba.data();

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x, source += 4)
        {
            auto* pixel = reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x, y));
            // RGBA bytes are reordered into the ARGB pixel and then premultiplied, which the
            // framework's ARGB images expect; a half-transparent pure red (255, 0, 0, 128) is
            // stored with red about 128.
            pixel->setARGB(source[3], source[0], source[1], source[2]);
            pixel->premultiply();
        }

    return image;
}
#else
juce::Image decodePng(const void* data, std::size_t size)
{
    return decodeWithFramework(juce::PNGImageFormat(), data, size);
}
#endif

#if !JUCE_INCLUDE_JPEGLIB_CODE
// libjpeg reports a fatal error through error_exit, which must not return.
struct JpegErrors
{
    // Must stay the first member: jpeg.err points at it, and leaveDecoder casts that pointer back
    // to the whole JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leaveDecoder(j_common_ptr info)
{
    // Jumps back to the setjmp in decodeJpegInto, which then returns false.
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings and messages are dropped rather than printed.
void ignoreMessage(j_common_ptr) {}

// Decodes into `rgb` (three bytes a pixel, row after row); false after any fatal error. Nothing
// with a destructor may come to life in this function after setjmp, since a fatal error jumps
// back here over it.
bool decodeJpegInto(const void* data, std::size_t size, std::vector<JSAMPLE>& rgb, int& width, int& height)
{
    jpeg_decompress_struct jpeg {};
    JpegErrors errors {};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveDecoder;
    errors.manager.output_message = ignoreMessage;

    // Nonzero only on the way back from leaveDecoder. The decompress object is destroyed whether
    // or not it was fully created.
    if (setjmp(errors.jump) != 0)
    {
        jpeg_destroy_decompress(&jpeg);
        return false;
    }

    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, static_cast<const unsigned char*>(data), (unsigned long) size);
    jpeg_read_header(&jpeg, TRUE);
    // Set after the header is read and before decompression starts, so the library converts
    // grayscale and other colour spaces to three-component RGB.
    jpeg.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg);

    // Anything other than three components, an empty picture, or an oversized side is refused
    // before the buffer is sized.
    const bool usable = jpeg.output_components == 3 && jpeg.output_width > 0 && jpeg.output_height > 0 &&
                        jpeg.output_width <= UserPictureLimits::maximumSide &&
                        jpeg.output_height <= UserPictureLimits::maximumSide;
    if (usable)
    {
        const auto stride = (std::size_t) jpeg.output_width * 3;
        rgb.resize(stride * jpeg.output_height);

        // One scanline at a time, written at its own row offset; output_scanline advances with
        // each read.
        while (jpeg.output_scanline < jpeg.output_height)
        {
            JSAMPROW rows[] = { rgb.data() + stride * jpeg.output_scanline };
            jpeg_read_scanlines(&jpeg, rows, 1);
        }

        width = (int) jpeg.output_width;
        height = (int) jpeg.output_height;
        // Only a fully read picture is finished; otherwise destroy alone abandons the
        // decompression.
        jpeg_finish_decompress(&jpeg);
    }

    jpeg_destroy_decompress(&jpeg);
    return usable;
}

juce::Image decodeJpeg(const void* data, std::size_t size)
{
    std::vector<JSAMPLE> rgb;
    int width = 0, height = 0;
    if (!decodeJpegInto(data, size, rgb, width, height))
        return {};

    juce::Image image(juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const auto* source = rgb.data();

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, source += 3)
            reinterpret_cast<juce::PixelRGB*>(pixels.getPixelPointer(x, y))
                ->setARGB(0xff, source[0], source[1], source[2]);

    return image;
}
#else
juce::Image decodeJpeg(const void* data, std::size_t size)
{
    return decodeWithFramework(juce::JPEGImageFormat(), data, size);
}
#endif
#if SINEWHORL_HAS_GIFLIB
// giflib, reading from memory and only as far as the first frame, which is all the window shows:
// an animation's later frames are never decoded.
struct GifMemory
{
    // `offset` counts the bytes already handed to giflib and never exceeds `size`.
    const GifByteType* data;
    std::size_t size;
    std::size_t offset;
};

int readGifBytes(GifFileType* gif, GifByteType* buffer, int length)
{
    auto& memory = *static_cast<GifMemory*>(gif->UserData);
    // A negative request reads nothing. Near the end a read comes up short: 10 bytes asked with 4
    // left gives 4.
    const auto count = std::min((std::size_t) std::max(length, 0), memory.size - memory.offset);
    std::memcpy(buffer, memory.data + memory.offset, count);
    memory.offset += count;
    return (int) count;
}

struct GifCloser
{
    // The close error code is not used.
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// The rows of a frame in the order the file holds them: interlaced frames in four passes.
std::vector<int> gifRowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve((std::size_t) height);
    if (!interlaced)
    {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }

    // Pass rows: 0, 8, 16 and so on; then 4, 12 and so on; then 2, 6, 10 and so on; then the odd
    // rows. A height of 5 gives 0, 4, 2, 1, 3.
    const int starts[] = { 0, 4, 2, 1 }, steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

juce::Image readGifFrame(GifFileType& gif, int transparentIndex)
{
    const auto& frame = gif.Image;
    // The frame's own colour table wins over the screen's global one.
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif.SColorMap;
    const int width = frame.Width, height = frame.Height;

    if (colours == nullptr || width <= 0 || height <= 0 || width > (int) UserPictureLimits::maximumSide ||
        height > (int) UserPictureLimits::maximumSide)
        return {};

    std::vector<GifPixelType> indices((std::size_t) width * (std::size_t) height);
    // DGifGetLine must be called in the file's row order, so each row is stored at its real y.
    for (const int y : gifRowOrder(height, frame.Interlace))
        if (DGifGetLine(&gif, indices.data() + (std::size_t) y * (std::size_t) width, width) == GIF_ERROR)
            return {};

    // Indices beyond the colour table, like the transparent one, show nothing.
    juce::Image image(juce::Image::ARGB, width, height, true);
    // The image was created cleared, so any pixel the loop skips stays fully transparent.
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const auto* index = indices.data();

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++index)
            if (*index != transparentIndex && *index < colours->ColorCount)
            {
                const auto& colour = colours->Colors[*index];
                reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x, y))
                    ->setARGB(0xff, colour.Red, colour.Green, colour.Blue);
            }

    return image;
}

// A graphic control extension before the frame may name a transparent colour index.
bool readGifExtension(GifFileType& gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) == GIF_ERROR)
        return false;

    GraphicsControlBlock control {};
    // block[0] is the length of the block's data, which follows it from block + 1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
        DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        transparentIndex = control.TransparentColor;

    // The remaining sub-blocks must be read to reach the next record.
    while (block != nullptr)
        if (DGifGetExtensionNext(&gif, &block) == GIF_ERROR)
            return false;
    return true;
}

juce::Image decodeGif(const void* data, std::size_t size)
{
    GifMemory memory { static_cast<const GifByteType*>(data), size, 0 };
    int error = 0;
    // The unique_ptr closes the file on every return below.
    const GifFile gif(DGifOpen(&memory, readGifBytes, &error));
    if (gif == nullptr)
        return {};

    int transparentIndex = -1;
    // Extensions are read until the first image descriptor; a later control block overwrites the
    // transparent index.
    for (;;)
    {
        GifRecordType record {};
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return {};

        switch (record)
        {
            case EXTENSION_RECORD_TYPE:
                if (!readGifExtension(*gif, transparentIndex))
                    return {};
                break;
            case IMAGE_DESC_RECORD_TYPE:
                return DGifGetImageDesc(gif.get()) == GIF_ERROR ? juce::Image() : readGifFrame(*gif, transparentIndex);
            case TERMINATE_RECORD_TYPE:
            case UNDEFINED_RECORD_TYPE:
            // A file that ends, or holds an unexpected record, before any frame gives a null
            // image.
            case SCREEN_DESC_RECORD_TYPE: return {};
        }
    }
}
#else
// Without giflib there is no GIF decoder that survives malformed data: the framework's overruns
// its tables on a corrupt code stream. GIF pictures are refused then.
juce::Image decodeGif(const void*, std::size_t)
{
    // Always a null image.
    return {};
}
#endif
} // namespace

// PictureFormat::unknown, or any value outside the enumerators, gives a null image.
juce::Image decodePicture(PictureFormat format, const void* data, std::size_t size)
{
    switch (format)
    {
        case PictureFormat::png: return decodePng(data, size);
        case PictureFormat::jpeg: return decodeJpeg(data, size);
        case PictureFormat::gif: return decodeGif(data, size);
        case PictureFormat::unknown: break;
    }
    return {};
}
