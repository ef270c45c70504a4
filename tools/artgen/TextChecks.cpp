#include "ArtChecks.h"

#include "ArtContrast.h"
#include "EditorLayout.h"

namespace
{
bool hasLatinLettersOrDigits(const juce::String& text)
{
    for (auto c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            return true;
    return false;
}

// The height of a capital in the mark's font; for text in a script without capitals (or without
// Latin letters in its face) the height of its own ink.
float letterHeight(const TextMark& mark)
{
    if (!hasLatinLettersOrDigits(mark.text))
        return mark.ink.getHeight();
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(mark.font, "H", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath(outline);
    return outline.getBounds().getHeight();
}

constexpr float heightTolerance = 0.01f;

juce::String where(const Picture& picture)
{
    return picture.name + ": ";
}
} // namespace

juce::StringArray findTextFaults(const Picture& picture)
{
    juce::StringArray faults;
    for (const auto& mark : picture.texts)
    {
        const float height = letterHeight(mark);
        if (height < smallestLetterHeight - heightTolerance)
            faults.add(where(picture) + "\"" + mark.text + "\" letters " + juce::String(height, 2) + " units tall");
        if (mark.lowestContrast < minimumTextContrast)
            faults.add(where(picture) + "\"" + mark.text + "\" at " + juce::String(mark.lowestContrast, 2) +
                       " : 1 on its ground");
    }
    return faults;
}

juce::StringArray findNameStripFaults(const Picture& picture)
{
    juce::StringArray faults;
    if (picture.page != EditorPage::main)
        return faults;

    // The strip's part left of the right column, which a name of any length stays inside.
    using namespace EditorLayout;
    const auto strip = presetNameStrip;
    double lowest = maximumContrast;
    for (int y = strip.y * pictureScale; y < strip.bottom() * pictureScale; ++y)
        for (int x = strip.x * pictureScale; x < rightColumnLeft * pictureScale; ++x)
            lowest = std::min(lowest, contrastRatio(juce::Colours::white, picture.image.getPixelAt(x, y)));
    if (lowest < minimumTextContrast)
        faults.add(where(picture) + "the white preset name at " + juce::String(lowest, 2) + " : 1 on its strip");
    return faults;
}
