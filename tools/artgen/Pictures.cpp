/*
 * Renders every picture the plug-in embeds and writes images as PNG files. renderPage paints the
 * body first, then the page's own content, then the header and right column over it. It collects
 * the canvas's text and shape marks before finishing it, so the checks can test each picture's
 * words and shapes.
 */
#include "Pictures.h"

#include "ArtElements.h"
#include "Pages.h"
#include "ThemeTable.h"

namespace
{
Picture renderPage(const ArtTheme& theme, EditorPage page, const juce::String& name)
{
    using namespace EditorLayout;
    // An RGB image, so page pictures carry no transparency; the canvas works in window units
    // enlarged by pictureScale.
    Canvas c(windowWidth, windowHeight, juce::Image::RGB, pictureScale);
    drawBody(c, theme);
    switch (page)
    {
        case EditorPage::main: drawMainPage(c, theme); break;
        case EditorPage::expert: drawExpertPage(c, theme, false); break;
        case EditorPage::expertBlackScholes: drawExpertPage(c, theme, true); break;
        case EditorPage::sidechain: drawSideChainPage(c, theme, true); break;
        case EditorPage::sidechainInactive: drawSideChainPage(c, theme, false); break;
        case EditorPage::settings: drawSettingsPage(c, theme); break;
        case EditorPage::credits: drawCreditsPage(c, theme); break;
    }
    drawHeader(c, theme, page);
    drawRightColumn(c, theme);
    auto texts = c.textMarks();
    auto shapes = c.shapeMarks();
    return { name, page, theme.number, c.finish(), std::move(texts), std::move(shapes) };
}
} // namespace

std::vector<Picture> renderPictures()
{
    std::vector<Picture> pictures;
    for (const auto page : allEditorPages)
        pictures.push_back(renderPage(baseTheme(), page, pagePictureNames[page]));

    // The palettes stand in theme order; the user themes have none.
    for (int index = 0; index < themeCount; ++index)
        if (themeRow(index).source == ThemeSource::builtIn)
            pictures.push_back(renderPage(artThemes()[(size_t) index], EditorPage::main, themeRow(index).mainPicture));

    // The knob has no page, theme number 0 and no marks, so the text and shape checks have nothing
    // to test on it.
    pictures.push_back({ knobPictureName, std::nullopt, 0, drawKnobPicture(), {}, {} });
    return pictures;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so the old file is deleted first; otherwise
    // stale bytes could follow or precede the new PNG.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, out) && out.getStatus().wasOk();
}
