/*
 * Builds the eight art themes as one base palette plus seven variants, each copying the base and
 * overriding chosen fields. It caches them once and checks each theme's text and mark colours
 * against contrast minimums. makeThemes pushes the themes in order, so a theme's number is its
 * index plus one. findContrastFaults relies on that when it looks up the run-time highlight look
 * by number minus one. Fields a variant leaves alone keep the base value: light, for example,
 * inherits meterPanel, meterLabel, labelBox and labelBoxText, and only themes 7 and 8 change
 * meterArt.
 */
#include "ArtTheme.h"

#include "Highlights.h"

namespace
{
// Expects a 0xRRGGBB value in the low 24 bits and ORs in a full alpha byte, so every colour built
// here is opaque.
juce::Colour rgb(juce::uint32 value)
{
    return juce::Colour(0xff000000 | value);
}

ArtTheme makeBase()
{
    // Every field is then set explicitly, so the base defines each value the variants inherit.
    ArtTheme t {};
    t.number = 1;
    t.name = "graphite";
    t.bodyInner = rgb(0x23272D);
    t.bodyOuter = rgb(0x181B1F);
    t.radialBody = false;
    t.header = rgb(0x121417);
    t.productText = rgb(0xE4E8ED);
    t.accent = rgb(0xF2C94C);
    t.tab = rgb(0x262A30);
    t.tabActive = rgb(0x343A42);
    t.tabIcon = rgb(0xC9D1DB);
    t.tile = rgb(0x2A2F36);
    t.tileBorder = rgb(0x0E1013);
    t.tileTopEdge = rgb(0x3A414B);
    t.tileText = rgb(0xD8DEE6);
    t.divider = rgb(0xF2C94C);
    t.trace = rgb(0x8FD3FF);
    t.ring = rgb(0x9AA4B1);
    t.ringFill = rgb(0x1B1E23);
    t.ringText = rgb(0x9AA4B1);
    // Transparent means the preset name sits on the body; findContrastFaults then adds no strip
    // pair for this theme or any variant that leaves it unset.
    t.nameStrip = juce::Colours::transparentBlack;
    t.rowWord = rgb(0xAEB6C0);
    t.rightColumn = rgb(0x15171B);
    t.meterPanel = rgb(0x000000);
    t.meterLabel = rgb(0xAEB6C0);
    t.tick = rgb(0xAEB6C0);
    t.labelBox = rgb(0x000000);
    t.labelBoxText = rgb(0xD8DEE6);
    // With word labels and outline rings, the base is checked for row words on both body colours
    // and for the number in its circle.
    t.rowLabels = RowLabels::words;
    t.meterArt = MeterArt::leds;
    t.ringArt = RingArt::outline;
    t.blankUnknownTiles = false;
    t.rowWordPlates = false;
    return t;
}

std::vector<ArtTheme> makeThemes()
{
    std::vector<ArtTheme> themes;
    // Each variant copies this base, not the previous variant, so an override in one theme never
    // carries into the next.
    const ArtTheme base = makeBase();
    themes.push_back(base);

    // 2: light. The white highlights must stand out, so the tiles wear dark borders, the circles are
    // dark discs, and the white preset name gets a dark strip of its own.
    ArtTheme light = base;
    light.number = 2;
    light.name = "light";
    light.bodyInner = rgb(0xEEF0F2);
    light.bodyOuter = rgb(0xDCDFE3);
    light.header = rgb(0xC9CDD3);
    light.productText = rgb(0x23272D);
    light.accent = rgb(0x8A5A00);
    light.tab = rgb(0xB4BAC2);
    light.tabActive = rgb(0x9CA3AD);
    light.tabIcon = rgb(0x22262C);
    light.tile = rgb(0xB0B6BE);
    light.tileBorder = rgb(0x414851);
    light.tileTopEdge = rgb(0xC4C9D0);
    light.tileText = rgb(0x1E2228);
    light.divider = rgb(0x6B4A00);
    light.trace = rgb(0x0B4F86);
    light.ring = rgb(0x2B3038);
    light.ringFill = rgb(0x5A626C);
    light.ringText = rgb(0xF2F4F6);
    light.nameStrip = rgb(0x3A414B);
    light.rowWord = rgb(0x2B2F36);
    light.rightColumn = rgb(0xCDD1D6);
    light.tick = rgb(0x2B2F36);
    themes.push_back(light);

    // 3: bronze
    ArtTheme bronze = base;
    bronze.number = 3;
    bronze.name = "bronze";
    bronze.bodyInner = rgb(0xC07A3F);
    bronze.bodyOuter = rgb(0x4A2A14);
    bronze.radialBody = true;
    bronze.header = rgb(0x2A180B);
    bronze.productText = rgb(0xF6DFC2);
    bronze.accent = rgb(0xE8A25C);
    bronze.tab = rgb(0x3A2414);
    bronze.tabActive = rgb(0x56361E);
    bronze.tabIcon = rgb(0xF0D2AE);
    bronze.tile = rgb(0x2B1D14);
    bronze.tileBorder = rgb(0x1A0F07);
    bronze.tileTopEdge = rgb(0x4A3322);
    bronze.tileText = rgb(0xF3D9B8);
    bronze.divider = rgb(0xE8A25C);
    bronze.trace = rgb(0xFFD6A0);
    bronze.ring = rgb(0xF3D9B8);
    bronze.ringFill = rgb(0x3A2414);
    // Assigned after ring is set; placed earlier, it would copy the base theme's ring colour
    // instead.
    bronze.ringText = bronze.ring;
    bronze.rowWord = rgb(0xF3D9B8);
    // With plates on, findContrastFaults checks rowWord against tile and no longer against
    // bodyInner and bodyOuter.
    bronze.rowWordPlates = true;
    bronze.rightColumn = rgb(0x24150A);
    bronze.meterLabel = rgb(0xE9C9A4);
    bronze.tick = rgb(0xE9C9A4);
    bronze.labelBoxText = rgb(0xF3D9B8);
    themes.push_back(bronze);

    // 4: steel blue
    ArtTheme steel = base;
    steel.number = 4;
    steel.name = "steel blue";
    steel.bodyInner = rgb(0x6F8FAF);
    steel.bodyOuter = rgb(0x1F2C3A);
    steel.radialBody = true;
    steel.header = rgb(0x141C25);
    steel.productText = rgb(0xDCE7F2);
    steel.accent = rgb(0x9CC4EA);
    steel.tab = rgb(0x1E2A37);
    steel.tabActive = rgb(0x2E4053);
    steel.tabIcon = rgb(0xC8D8E8);
    steel.tile = rgb(0x18212B);
    steel.tileBorder = rgb(0x090D12);
    steel.tileTopEdge = rgb(0x2C3A49);
    steel.tileText = rgb(0xD6E2EE);
    steel.divider = rgb(0x9CC4EA);
    steel.trace = rgb(0xE6F1FC);
    steel.ring = rgb(0x0F161D);
    steel.ringFill = rgb(0x6A8AAB);
    steel.ringText = steel.ring;
    steel.rowWord = rgb(0xE6F1FC);
    steel.rightColumn = rgb(0x111820);
    steel.meterLabel = rgb(0xB9CCDF);
    steel.tick = rgb(0xB9CCDF);
    steel.labelBoxText = rgb(0xD6E2EE);
    // Animal row labels are drawings, so rowWord is not checked as text here. The number-circle
    // pair is still added, because ringArt stays outline and rowLabels is not none.
    steel.rowLabels = RowLabels::animals;
    themes.push_back(steel);

    // 5: black
    ArtTheme black = base;
    black.number = 5;
    black.name = "black";
    black.bodyInner = rgb(0x050505);
    // Inner and outer are equal, so the body is flat and both row-word checks measure the same
    // pair.
    black.bodyOuter = rgb(0x050505);
    black.header = rgb(0x000000);
    black.productText = rgb(0xBDBDBD);
    black.accent = rgb(0x9E9E9E);
    black.tab = rgb(0x141414);
    black.tabActive = rgb(0x262626);
    black.tabIcon = rgb(0xBDBDBD);
    black.tile = rgb(0x161616);
    black.tileBorder = rgb(0x000000);
    black.tileTopEdge = rgb(0x222222);
    black.tileText = rgb(0xBDBDBD);
    black.divider = rgb(0x5E5E5E);
    black.trace = rgb(0xBDBDBD);
    black.ring = rgb(0x8A8A8A);
    black.ringFill = rgb(0x0C0C0C);
    black.ringText = black.ring;
    black.rowWord = rgb(0xBDBDBD);
    black.rightColumn = rgb(0x6B6B6B);
    black.meterLabel = rgb(0xBDBDBD);
    black.tick = rgb(0xF0F0F0);
    black.labelBoxText = rgb(0xBDBDBD);
    themes.push_back(black);

    // 6: silver
    ArtTheme silver = base;
    silver.number = 6;
    silver.name = "silver";
    silver.bodyInner = rgb(0xE3E6EA);
    silver.bodyOuter = rgb(0x9CA3AB);
    silver.radialBody = true;
    silver.header = rgb(0x2A2D31);
    silver.productText = rgb(0xF2F4F6);
    silver.accent = rgb(0x7FE3F0);
    silver.tab = rgb(0x3A3E44);
    silver.tabActive = rgb(0x50555C);
    silver.tabIcon = rgb(0xE9ECEF);
    silver.tile = rgb(0x2A2D31);
    silver.tileBorder = rgb(0x16181B);
    silver.tileTopEdge = rgb(0x40444A);
    silver.tileText = rgb(0xEEF0F2);
    silver.divider = rgb(0xBFC5CC);
    silver.trace = rgb(0xFFFFFF);
    silver.ring = rgb(0xFFFFFF);
    silver.ringFill = rgb(0x5F666E);
    silver.ringText = silver.ring;
    // Reusing the header colour as the strip makes findContrastFaults check the white preset name
    // against it.
    silver.nameStrip = silver.header;
    silver.rowWord = rgb(0x1F2226);
    silver.rightColumn = rgb(0x2A2D31);
    silver.meterLabel = rgb(0xD5D9DE);
    silver.tick = rgb(0xD5D9DE);
    silver.labelBoxText = rgb(0xEEF0F2);
    themes.push_back(silver);

    // 7: colourful
    ArtTheme colourful = base;
    colourful.number = 7;
    colourful.name = "colourful";
    colourful.bodyInner = rgb(0xFF8FB1);
    colourful.bodyOuter = rgb(0xFFC3A0);
    colourful.header = rgb(0x7A2E8E);
    colourful.productText = rgb(0xFFF3C4);
    colourful.accent = rgb(0xFFD23F);
    colourful.tab = rgb(0x8E3CA3);
    colourful.tabActive = rgb(0x6E2A80);
    colourful.tabIcon = rgb(0xFFFFFF);
    colourful.tile = rgb(0x2EC4B6);
    colourful.tileBorder = rgb(0x0B5F58);
    colourful.tileTopEdge = rgb(0x6FDCD2);
    colourful.tileText = rgb(0x0B2F2B);
    colourful.divider = rgb(0xFF5C8A);
    colourful.trace = rgb(0x0B2F2B);
    colourful.ring = rgb(0x5B1F6B);
    colourful.ringFill = rgb(0x7A2E8E);
    colourful.ringText = rgb(0xFFF3C4);
    colourful.nameStrip = colourful.header;
    colourful.rowWord = rgb(0x4A1457);
    colourful.rightColumn = rgb(0x5B1F6B);
    colourful.meterLabel = rgb(0xFFF3C4);
    colourful.tick = rgb(0xFFF3C4);
    colourful.labelBox = rgb(0x2A0E31);
    colourful.labelBoxText = rgb(0xFFF3C4);
    // Handwritten labels count as read text, so the row-word pairs against the body are checked as
    // for words.
    colourful.rowLabels = RowLabels::handwritten;
    colourful.meterArt = MeterArt::pinkTurquoise;
    themes.push_back(colourful);

    // 8: simple
    ArtTheme simple = base;
    simple.number = 8;
    simple.name = "simple";
    simple.bodyInner = rgb(0xC8C8C8);
    simple.bodyOuter = rgb(0xC8C8C8);
    simple.header = rgb(0xB0B0B0);
    simple.productText = rgb(0x1A1A1A);
    simple.accent = rgb(0x1A1A1A);
    simple.tab = rgb(0x9E9E9E);
    simple.tabActive = rgb(0x8A8A8A);
    simple.tabIcon = rgb(0x111111);
    simple.tile = rgb(0x9E9E9E);
    simple.tileBorder = rgb(0x111111);
    simple.tileTopEdge = rgb(0x9E9E9E);
    simple.tileText = rgb(0x111111);
    simple.divider = rgb(0x5A5A5A);
    simple.trace = rgb(0x111111);
    simple.ring = rgb(0x111111);
    simple.ringFill = rgb(0x111111);
    simple.ringText = simple.ring;
    simple.nameStrip = rgb(0x4D4D4D);
    simple.rowWord = rgb(0x111111);
    simple.rightColumn = rgb(0xB4B4B4);
    simple.meterPanel = rgb(0x000000);
    simple.meterLabel = rgb(0xE6E6E6);
    simple.tick = rgb(0x111111);
    simple.labelBox = rgb(0x000000);
    simple.labelBoxText = rgb(0xE6E6E6);
    // With rowLabels none, neither the row-word pairs nor the number-circle pair are checked for
    // this theme.
    simple.rowLabels = RowLabels::none;
    simple.meterArt = MeterArt::whiteBars;
    // With dot art, the run-time ring outline is measured against ring, the dot's colour, rather
    // than ringFill.
    simple.ringArt = RingArt::dot;
    simple.blankUnknownTiles = true;
    themes.push_back(simple);

    return themes;
}

} // namespace

const std::vector<ArtTheme>& artThemes()
{
    // Built on the first call and shared by reference afterwards; the vector lives until static
    // destruction.
    static const std::vector<ArtTheme> themes = makeThemes();
    return themes;
}

const ArtTheme& baseTheme()
{
    // front() is theme 1, because makeThemes pushes the base first.
    return artThemes().front();
}

juce::StringArray findContrastFaults(const ArtTheme& theme)
{
    // least defaults to the text minimum; only the two mark pairs below pass minimumMarkContrast
    // instead.
    struct Pair
    {
        const char* what;
        juce::Colour text;
        juce::Colour ground;
        double least = minimumTextContrast;
    };
    std::vector<Pair> pairs {
        { "tile name on tile", theme.tileText, theme.tile },
        { "product name on header", theme.productText, theme.header },
        { "meter label on its panel", theme.meterLabel, theme.meterPanel },
        { "knob label in its box", theme.labelBoxText, theme.labelBox },
        { "tab caption on tab", theme.tabIcon, theme.tab },
        { "tab caption on active tab", theme.tabIcon, theme.tabActive },
    };
    // Animals are drawings, not text; every other kind of row label is read.
    const bool rowText = theme.rowLabels == RowLabels::words || theme.rowLabels == RowLabels::handwritten;
    // Plated words are checked against the tile colour; unplated words must clear both ends of the
    // body gradient, since they may stand anywhere along it.
    if (rowText && theme.rowWordPlates)
        pairs.push_back({ "row word on its plate", theme.rowWord, theme.tile });
    else if (rowText)
    {
        // Row words stand on the body, whose gradient runs between these two.
        pairs.push_back({ "row word on body (inner)", theme.rowWord, theme.bodyInner });
        pairs.push_back({ "row word on body (outer)", theme.rowWord, theme.bodyOuter });
    }
    // The number in the circle is only drawn as text where the ring is an outline and row labels
    // are shown.
    if (theme.ringArt == RingArt::outline && theme.rowLabels != RowLabels::none)
        pairs.push_back({ "preset number in its circle", theme.ringText, theme.ringFill });

    // What painting puts over the art: the white preset name, the outlines of the current choices.
    // Where the body itself carries the name, its colour there is measured on the drawn picture.
    if (!theme.nameStrip.isTransparent())
        pairs.push_back({ "preset name on its strip", juce::Colours::white, theme.nameStrip });
    // Highlight looks are indexed from zero and theme numbers from one, so theme 1 uses look 0.
    const juce::Colour outline(highlightLookForTheme(theme.number - 1).colour);
    pairs.push_back({ "tile outline on the tile's border", outline, theme.tileBorder, minimumMarkContrast });
    // The run-time ring outline lands on whatever fills the circle: the ring colour for a dot,
    // ringFill for an outline.
    const auto circle = theme.ringArt == RingArt::dot ? theme.ring : theme.ringFill;
    pairs.push_back(
        { "ring outline on its circle", juce::Colour(HighlightGeometry::ringColour), circle, minimumMarkContrast });

    juce::StringArray faults;
    for (const auto& p : pairs)
    {
        const double ratio = contrastRatio(p.text, p.ground);
        // Each miss becomes a line such as "theme 2: tile name on tile 3.20 : 1", with the ratio
        // to two decimals.
        if (ratio < p.least)
            faults.add(juce::String("theme ") + juce::String(theme.number) + ": " + p.what + " " +
                       juce::String(ratio, 2) + " : 1");
    }
    // Empty when every pair meets its own minimum.
    return faults;
}
