/*
 * Loads a user background in stages, and each stage returns a null image on failure: a
 * size-limited read, a header check, decoding from memory, and fitting to the built-in size.
 */
#include "UserPicture.h"

#include "EditorLayout.h"
#include "PictureDecoder.h"
#include "PictureHeader.h"
#include "presets/UntrustedFile.h"

juce::Image loadUserPicture(const juce::File& file)
{
    const auto contents = readUntrustedFile(file, UserPictureLimits::maximumFileBytes);
    if (contents.status != FileReadStatus::read)
        return {};

    // The header is judged before any decoding, so a refused file never reaches the decoder.
    const auto header =
        readPictureHeader(static_cast<const unsigned char*>(contents.bytes.getData()), contents.bytes.getSize());
    if (!isAcceptableUserPicture(header))
        return {};

    const auto picture = decodePicture(header.format, contents.bytes.getData(), contents.bytes.getSize());
    if (!picture.isValid())
        return {};

    return fitToPictureSize(picture);
}

juce::Image fitToPictureSize(const juce::Image& picture)
{
    // The RGB canvas has no alpha channel, which is why transparent parts end up black after the
    // fill.
    juce::Image fitted(juce::Image::RGB, EditorLayout::pictureWidth, EditorLayout::pictureHeight, false);
    juce::Graphics g(fitted);
    g.fillAll(juce::Colours::black);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    // stretchToFit fills the whole canvas and ignores the picture's aspect ratio.
    g.drawImage(picture, fitted.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return fitted;
}
