#include "ArtChecks.h"

#include "MeterMasks.h"

#include <cmath>

namespace
{
namespace L = EditorLayout;

// Whether a whole window pixel column lies inside one bar's mask.
bool insideOneMask(int windowX)
{
    for (int bar = 0; bar < L::meterBarCount; ++bar)
        if ((float) windowX >= meterBarLeft(bar) && (float) (windowX + 1) <= meterBarRight(bar))
            return true;
    return false;
}
} // namespace

juce::StringArray findMeterArtFaults(const Picture& picture)
{
    juce::StringArray faults;
    if (!picture.page.has_value())
        return faults;

    // Every window pixel the meter area touches: where no single mask covers it whole, the art
    // must leave the panel bare, or a closed mask leaves a line of it showing.
    const int s = L::pictureScale;
    const int left = (int) std::floor(L::meterArea.x), right = (int) std::ceil(L::meterArea.x + L::meterArea.w);
    const int top = (int) std::floor(L::meterArea.y), bottom = (int) std::ceil(L::meterArea.y + L::meterArea.h);
    const auto panel = picture.image.getPixelAt(left * s, (top - 1) * s);
    for (int windowX = left; windowX < right; ++windowX)
    {
        if (insideOneMask(windowX))
            continue;
        for (int y = top * s; y < bottom * s; ++y)
            for (int x = windowX * s; x < (windowX + 1) * s; ++x)
                if (picture.image.getPixelAt(x, y) != panel)
                {
                    faults.add(picture.name + ": meter art at window column " + juce::String(windowX) +
                               ", which no mask covers whole");
                    y = bottom * s;
                    break;
                }
    }
    return faults;
}
