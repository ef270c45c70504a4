/*
 * Builds the display font from the embedded font file, through an outline typeface on Linux and
 * the system typeface loader elsewhere. One instance is shared through SharedDisplayFont, and
 * getDisplayFont copies it from the holder that is alive.
 */
#include "DisplayFont.h"

#include "BuiltInResources.h"

#if JUCE_LINUX
#include "OutlineTypeface.h"
#endif

namespace
{
juce::Font makeDisplayFont()
{
    const auto typeface = createDisplayTypeface();

#if JUCE_MAJOR_VERSION >= 8
    if (typeface != nullptr)
        return juce::Font(juce::FontOptions(typeface).withHeight(displayFontHeight));
    // Without the embedded typeface, an empty name leaves the face to the framework, at the same
    // height.
    return juce::Font(juce::FontOptions(juce::String(), displayFontHeight, juce::Font::plain));
#else
    if (typeface != nullptr)
        return juce::Font(typeface).withHeight(displayFontHeight);
    return juce::Font(displayFontHeight, juce::Font::plain);
#endif
}
} // namespace

juce::Typeface::Ptr createDisplayTypeface()
{
    const auto resource = findBuiltInResource(displayFontFileName);
    if (resource.data == nullptr)
        return nullptr;
        // Some platforms hand back a typeface without a face for bytes they cannot read; its name is
        // empty then.
#if JUCE_LINUX
    auto typeface = createOutlineTypeface(resource.data, resource.size);
#else
    auto typeface = juce::Typeface::createSystemTypefaceFor(resource.data, resource.size);
#endif
    if (typeface == nullptr || typeface->getName().isEmpty())
        return nullptr;
    return typeface;
}

DisplayFontHolder::DisplayFontHolder() : displayFont(makeDisplayFont()) {}

juce::Font getDisplayFont()
{
    // If no editor holds the font, this builds a holder just for the call, and it is released on
    // return.
    const SharedDisplayFont shared;
    return shared->font();
}
