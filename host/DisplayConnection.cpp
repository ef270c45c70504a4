/*
 * Handles the X display for the command-line host. Before the framework starts, Xlib is set up for
 * threads and given an error handler that prints each kind of protocol error once and lets the
 * process go on. captureScreen opens its own connection, reads the root window whole and turns
 * each pixel into an RGB image through the server's colour masks. Other platforms get a setup that
 * does nothing and a capture that always fails with a message.
 */
#include "DisplayConnection.h"

#if JUCE_LINUX
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bitset>
#include <cstdio>

namespace
{
// Each kind of error is reported once: without a window manager the framework's questions about
// window-manager properties fail on every repaint.
int reportXError(Display*, XErrorEvent* event)
{
    static std::bitset<256 * 256> reported;
    // Both codes are single bytes, so each pair has its own bit; error 3 on request 20 is bit 788.
    const auto kind = (std::size_t) event->error_code * 256 + event->request_code;
    if (!reported.test(kind))
    {
        reported.set(kind);
        std::fprintf(stderr, "X error %d (request %d) ignored\n", (int) event->error_code, (int) event->request_code);
    }
    // The return value is ignored by Xlib; returning keeps the process running.
    return 0;
}

// The bit position and width of a colour mask, for reading a pixel's channels.
struct Channel
{
    int shift = 0;
    unsigned long maximum = 0;

    explicit Channel(unsigned long mask)
    {
        // shift counts the mask's trailing zeros and maximum keeps the remaining bits. For
        // example, mask 0xf800 gives shift 11 and maximum 31.
        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }
        maximum = mask;
    }

    juce::uint8 read(unsigned long pixel) const
    {
        // Scales the channel to 0–255, so 31 of 31 reads as 255; a zero mask reads as 0.
        return maximum == 0 ? juce::uint8 { 0 } : (juce::uint8)(((pixel >> shift) & maximum) * 255 / maximum);
    }
};
} // namespace

void prepareDisplayConnection()
{
    // This must precede every other Xlib call in the process.
    XInitThreads();
    XSetErrorHandler(reportXError);
}

std::optional<juce::Image> captureScreen(juce::String& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        error = "no X display";
        return std::nullopt;
    }

    const auto root = DefaultRootWindow(display);
    XWindowAttributes attributes {};
    // The root window's size is the screen's size.
    XGetWindowAttributes(display, root, &attributes);
    XImage* shot =
        XGetImage(display, root, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap);
    if (shot == nullptr)
    {
        // The connection is closed on this failure path as well.
        XCloseDisplay(display);
        error = "the screen could not be read";
        return std::nullopt;
    }

    const Channel red(shot->red_mask), green(shot->green_mask), blue(shot->blue_mask);
    juce::Image image(juce::Image::RGB, shot->width, shot->height, false);
    {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < shot->height; ++y)
            for (int x = 0; x < shot->width; ++x)
            {
                const auto pixel = XGetPixel(shot, x, y);
                pixels.setPixelColour(x, y, juce::Colour(red.read(pixel), green.read(pixel), blue.read(pixel)));
            }
    }

    XDestroyImage(shot);
    XCloseDisplay(display);
    return image;
}
#else
void prepareDisplayConnection() {}

std::optional<juce::Image> captureScreen(juce::String& error)
{
    error = "screenshots are taken on X11 only";
    return std::nullopt;
}
#endif
