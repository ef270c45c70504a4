#include "ArtChecks.h"

#include "ArtContrast.h"
#include "HighlightStroke.h"
#include "Highlights.h"

#include <set>

namespace
{
namespace H = HighlightGeometry;

constexpr float crossingSpacing = 1.0f;

// The looks the tile outlines can have over a picture: a theme's own main page shows only its
// look; the base theme's pictures show under every theme that has no picture of its own for the
// page (all of them but the main page's variants), and under the user's themes without a picture.
std::vector<HighlightLook> looksOver(const Picture& picture)
{
    std::vector<HighlightLook> looks;
    std::set<std::pair<std::uint32_t, int>> seen;
    const auto add = [&](int themeIndex)
    {
        const auto look = highlightLookForTheme(themeIndex);
        if (seen.insert({ look.colour, look.tileThickness }).second)
            looks.push_back(look);
    };

    const bool variantMainPage = picture.page == EditorPage::main && picture.theme != firstThemeNumber;
    if (variantMainPage)
        add(picture.theme - firstThemeNumber);
    else
        for (int index = 0; index < themeCount; ++index)
            if (picture.page != EditorPage::main || themeRow(index).source != ThemeSource::builtIn)
                add(index);
    return looks;
}

juce::Colour artAt(const juce::Image& image, float x, float y)
{
    const float s = (float) EditorLayout::pictureScale;
    return image.getPixelAt((int) std::floor(x * s), (int) std::floor(y * s));
}

// The first crossing where the outline is lost in the art, or -1.
int firstLostCrossing(const juce::Image& image, const HighlightStroke& stroke, juce::Colour colour)
{
    const auto offsets = offsetsAcross(stroke.thickness);
    std::vector<double> contrasts(offsets.size());
    for (size_t i = 0; i < stroke.crossings.size(); ++i)
    {
        const auto& c = stroke.crossings[i];
        for (size_t k = 0; k < offsets.size(); ++k)
            contrasts[k] =
                contrastRatio(colour, artAt(image, c.x + offsets[k] * c.acrossX, c.y + offsets[k] * c.acrossY));
        if (!standsOutAcross(contrasts, stroke.thickness))
            return (int) i;
    }
    return -1;
}
} // namespace

juce::StringArray findHighlightFaults(const Picture& picture)
{
    juce::StringArray faults;
    if (!picture.page.has_value())
        return faults;

    const auto regions = makeHitRegions();
    for (const auto& row : regions)
    {
        if (row.page != *picture.page || (row.style != HitStyle::ring && row.style != HitStyle::tile))
            continue;
        // Painting outlines the first row of a command, wherever it stands.
        const auto& region = *findRegionOfCommand(regions, row.command);

        std::vector<HighlightLook> looks { { H::ringColour, 0 } };
        if (region.style == HitStyle::tile)
            looks = looksOver(picture);
        for (const auto& look : looks)
        {
            const auto stroke = highlightStroke(region, look.tileThickness, crossingSpacing, false);
            const int lost = firstLostCrossing(picture.image, stroke, juce::Colour(look.colour));
            if (lost >= 0)
            {
                const auto& c = stroke.crossings[(size_t) lost];
                faults.add(picture.name + ": the outline of command " + juce::String(commandNumber(row.command)) +
                           " in " + juce::Colour(look.colour).toDisplayString(false) + " is lost near " +
                           juce::String(c.x, 1) + ", " + juce::String(c.y, 1));
            }
        }
    }
    return faults;
}
