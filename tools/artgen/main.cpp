// Draws the editor's pictures into a folder:
//   sinewhorl-artgen OUTPUT_FOLDER [--overlay]
// --overlay also writes, under OUTPUT_FOLDER/overlay, each page with its click regions, knob
// places and panels outlined, for checking the art against the layout by eye.

#include "ArtChecks.h"
#include "ArtTheme.h"
#include "HitRegions.h"
#include "Pictures.h"

#include <iostream>

namespace
{
// Draws over a copy of the picture, in window units: the page's click regions in magenta, knob
// places in lime, and the history panel, name strip and meter area in orange. It dereferences
// picture.page, so it is only called for pictures that show a page.
juce::Image overlay(const Picture& picture)
{
    juce::Image copy = picture.image.createCopy();
    juce::Graphics g(copy);
    g.addTransform(juce::AffineTransform::scale((float) EditorLayout::pictureScale));
    g.setColour(juce::Colours::magenta);
    for (const auto& r : makeHitRegions())
        if (r.page == *picture.page)
            g.drawRect(toFloat(r), 0.5f);
    g.setColour(juce::Colours::lime);
    // Knob places have no page filter, so they are outlined on every page.
    for (const auto& k : knobPlaces)
        g.drawEllipse(toFloat(k.bounds()), 0.5f);
    g.setColour(juce::Colours::orange);
    g.drawRect(toFloat(EditorLayout::levelHistoryPanel), 0.5f);
    g.drawRect(toFloat(EditorLayout::presetNameStrip), 0.5f);
    const auto m = EditorLayout::meterArea;
    g.drawRect(juce::Rectangle<float>(m.x, m.y, m.w, m.h), 0.5f);
    return copy;
}

int run(const juce::StringArray& args)
{
    // Returns 2 for wrong usage and 1 for any fault.
    if (args.size() < 2)
    {
        std::cerr << "usage: sinewhorl-artgen OUTPUT_FOLDER [--overlay]\n";
        return 2;
    }

    // Theme contrast is checked before any face is loaded or any picture drawn; a fault ends the
    // run with nothing written.
    bool ok = true;
    for (const auto& theme : artThemes())
        for (const auto& fault : findContrastFaults(theme))
        {
            std::cerr << "contrast too low: " << fault << "\n";
            ok = false;
        }
    if (!ok)
        return 1;

    juce::String error;
    if (!loadFaces(error))
    {
        std::cerr << error << "\n";
        return 1;
    }

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(args[1]);
    const bool withOverlay = args.contains("--overlay");
    folder.createDirectory();
    // Every picture is checked before any is written, so one legibility fault means no picture
    // reaches the folder.
    const auto pictures = renderPictures();
    for (const auto& picture : pictures)
        for (const auto& fault : findPictureFaults(picture))
        {
            std::cerr << "not legible: " << fault << "\n";
            ok = false;
        }
    if (!ok)
    {
        releaseFaces();
        return 1;
    }

    for (const auto& picture : pictures)
    {
        // A failed write is reported, but the remaining pictures are still written and the run
        // ends with 1.
        if (!writePng(picture.image, folder.getChildFile(picture.name)))
        {
            std::cerr << "cannot write " << folder.getChildFile(picture.name).getFullPathName() << "\n";
            ok = false;
        }
        if (withOverlay && picture.page.has_value())
        {
            folder.getChildFile("overlay").createDirectory();
            // The write comes before "&& ok", so an earlier failure does not skip this overlay.
            ok = writePng(overlay(picture), folder.getChildFile("overlay").getChildFile(picture.name)) && ok;
        }
    }
    releaseFaces();
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 0; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    return run(args);
}
