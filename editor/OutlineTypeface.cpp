#include "OutlineTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// The glyph outlines of one FreeType face, in units of the font's height (ascender to descender),
// y growing downwards as the framework draws.
class OutlineTypeface : public juce::CustomTypeface
{
public:
    OutlineTypeface(FT_Library libraryToOwn, FT_Face faceToOwn) : library(libraryToOwn), face(faceToOwn)
    {
        setCharacteristics(face->family_name, face->style_name, (float) face->ascender / fontHeight(), L' ');
    }

    ~OutlineTypeface() override
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    bool loadGlyphIfPossible(juce::juce_wchar character) override
    {
        constexpr FT_Int32 unscaledOutline =
            FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;
        const auto glyphIndex = FT_Get_Char_Index(face, (FT_ULong) character);
        if (FT_Load_Glyph(face, glyphIndex, unscaledOutline) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;

        const float scale = 1.0f / fontHeight();
        juce::Path shape;
        if (!appendOutline(shape, face->glyph->outline, scale))
            return false;

        addGlyph(character, shape, (float) face->glyph->metrics.horiAdvance * scale);
        if (FT_HAS_KERNING(face))
            addKerningAfter(character, glyphIndex);
        return true;
    }

private:
    float fontHeight() const noexcept { return (float) (face->ascender - face->descender); }

    // One contour after another: on-curve points joined by lines, a conic control point by a
    // quadratic curve to the next on-curve point (or to the point half way to the next control
    // point, where two follow each other), two cubic control points by a cubic curve.
    static bool appendOutline(juce::Path& path, const FT_Outline& outline, float scale)
    {
        const auto at = [&outline, scale](int index) {
            return juce::Point<float>(scale * (float) outline.points[index].x,
                                      -scale * (float) outline.points[index].y);
        };
        const auto tag = [&outline](int index) { return FT_CURVE_TAG(outline.tags[index]); };
        const auto halfway = [](juce::Point<float> a, juce::Point<float> b)
        { return juce::Point<float>((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f); };

        for (int contour = 0; contour < outline.n_contours; ++contour)
        {
            const int first = contour == 0 ? 0 : outline.contours[contour - 1] + 1;
            const int last = outline.contours[contour];

            // A contour that begins off the curve begins at its last point, or half way to it.
            if (tag(first) == FT_CURVE_TAG_CONIC)
                path.startNewSubPath(tag(last) == FT_CURVE_TAG_ON ? at(last) : halfway(at(first), at(last)));
            else
                path.startNewSubPath(at(first));

            for (int p = first; p <= last; ++p)
            {
                if (tag(p) == FT_CURVE_TAG_ON)
                {
                    if (p != first)
                        path.lineTo(at(p));
                }
                else if (tag(p) == FT_CURVE_TAG_CONIC)
                {
                    const auto control = at(p);
                    const int next = p == last ? first : p + 1;
                    auto end = at(next);
                    if (tag(next) == FT_CURVE_TAG_CONIC)
                        end = halfway(control, end);
                    else
                        ++p; // the on-curve point ends this curve
                    path.quadraticTo(control, end);
                }
                else // cubic: two control points and an on-curve point
                {
                    const int next2 = p == last - 1 ? first : p + 2;
                    if (p >= last || tag(p + 1) != FT_CURVE_TAG_CUBIC || tag(next2) != FT_CURVE_TAG_ON)
                        return false;
                    path.cubicTo(at(p), at(p + 1), at(next2));
                    p += 2;
                }
            }
            path.closeSubPath();
        }
        return true;
    }

    // The kerning of `character` before every character of the font.
    void addKerningAfter(juce::juce_wchar character, FT_UInt glyphIndex)
    {
        FT_UInt rightGlyph = 0;
        for (auto right = FT_Get_First_Char(face, &rightGlyph); rightGlyph != 0;
             right = FT_Get_Next_Char(face, right, &rightGlyph))
        {
            FT_Vector kerning {};
            if (FT_Get_Kerning(face, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair(character, (juce::juce_wchar) right, (float) kerning.x / fontHeight());
        }
    }

    FT_Library library;
    FT_Face face;

    JUCE_DECLARE_NON_COPYABLE(OutlineTypeface)
};
} // namespace

juce::Typeface::Ptr createOutlineTypeface(const void* data, std::size_t size)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;

    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), (FT_Long) size, 0, &face) != 0)
    {
        FT_Done_FreeType(library);
        return nullptr;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);

    return new OutlineTypeface(library, face);
}
