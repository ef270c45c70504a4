/*
 * Paints the main page's art onto a Canvas for one ArtTheme. drawMainPage places one tile per
 * algorithm and the four circle rows (attack, release, routing, presets) on the hit regions of
 * their commands, so the art lines up with where clicks land. It then labels the row ends in the
 * theme's RowLabels style and adds the name strip. Each tile shows a name and a centre divider,
 * and named algorithms also get their attack and release traces.
 */
#include "Algorithms.h"
#include "ArtElements.h"
#include "CurveTraces.h"
#include "HitRegions.h"
#include "Icons.h"
#include "Pages.h"

namespace
{
namespace R = CommandRows;

// The sample count asked of traceAlgorithmStep for each tile's attack and release shapes.
constexpr int tracePoints = 48;
constexpr float rowEndWidth = 46.0f; // room for a row's end words beside its first and last circle
constexpr float rowEndGap = 6.0f;

// The names the algorithm tiles show, by algorithm number.
juce::String tileName(int algorithm)
{
    switch (algorithm)
    {
        case Algorithm::classic: return "CLASSIC";
        case Algorithm::log2: return "LOG";
        case Algorithm::linear: return "LINEAR";
        case Algorithm::linLog: return "LIN LOG";
        case Algorithm::logLin: return "LOG LIN";
        case Algorithm::analog: return "ANALOG";
        case Algorithm::chaos: return "CHAOS";
        case Algorithm::blackScholes: return "$";
        default: return "?";
    }
}

void drawAlgorithmTile(Canvas& c, const ArtTheme& theme, juce::Rectangle<float> r, int algorithm)
{
    drawTile(c, theme, r);
    // An algorithm counts as named when algorithmName gives a non-empty string; unnamed ones get a
    // 20-unit name and no traces.
    const bool named = algorithmName(algorithm)[0] != '\0';
    // On themes with blankUnknownTiles, algorithms from chaos up to but not including blackScholes
    // keep only the bare tile.
    if (theme.blankUnknownTiles && algorithm >= Algorithm::chaos && algorithm < Algorithm::blackScholes)
        return;

    if (algorithm == Algorithm::log2)
    {
        // "LOG" with a raised 2, centred together.
        const auto font = artFont(Face::bold, TextSize::tileName, labelTracking);
        const auto small = artFont(Face::bold, TextSize::smallest);
        // The width covers LOG, the small 2 and the 1-unit gap, so centring on w centres the pair
        // rather than the word alone.
        const float w = font.getStringWidthFloat("LOG") + small.getStringWidthFloat("2") + 1.0f;
        const float x = r.getCentreX() - w * 0.5f;
        const auto word =
            c.text("LOG", font, theme.tileText, { x, r.getY() + 8.0f, w, 22.0f }, juce::Justification::centredLeft);
        // The 2 is placed from the rectangle c.text returns for the word, 1 unit past its right
        // edge and 3 above its top.
        c.text("2", small, theme.tileText, { word.getRight() + 1.0f, word.getY() - 3.0f, 10.0f, 10.0f },
               juce::Justification::topLeft);
    }
    else if (algorithm == Algorithm::blackScholes)
        drawTileName(c, theme, r, "$", 20.0f);
    else
        drawTileName(c, theme, r, tileName(algorithm), named ? TextSize::tileName : 20.0f);

    // The divider between the attack shape (left) and the release shape (right).
    const float top = r.getY() + 36.0f, bottom = r.getBottom() - 12.0f;
    c.g().setColour(theme.divider);
    c.g().fillRect(juce::Rectangle<float>(r.getCentreX() - 0.5f, top, 1.0f, bottom - top));
    if (!named)
        return;

    const auto trace = traceAlgorithmStep(algorithm, tracePoints);
    const float half = r.getWidth() * 0.5f;
    // Each box is half the tile less 16 units wide. On a 120-wide tile both boxes are 44 wide,
    // standing 9 units from the outer edge and 7 from the divider.
    drawTrace(c, theme.trace, trace.attack, { r.getX() + 9.0f, top + 4.0f, half - 16.0f, bottom - top - 8.0f });
    drawTrace(c, theme.trace, trace.release, { r.getCentreX() + 7.0f, top + 4.0f, half - 16.0f, bottom - top - 8.0f });
}

// The values a row of circles sets, written beside each circle.
void drawRingValues(Canvas& c, const ArtTheme& theme, const std::vector<juce::Rectangle<float>>& rings,
                    const double* values, float y)
{
    // values is read at each circle's index, so it needs at least rings.size() entries; each is
    // cut to an int and centred 6 units beyond the circle on each side.
    for (size_t i = 0; i < rings.size(); ++i)
    {
        const auto box = juce::Rectangle<float>(rings[i].getX() - 6.0f, y, rings[i].getWidth() + 12.0f, 11.0f);
        c.text(juce::String((int) values[i]), artFont(Face::regular, TextSize::smallest), theme.rowWord, box,
               juce::Justification::centred);
    }
}

juce::Rectangle<float> leftOf(const juce::Rectangle<float>& ring, float width = rowEndWidth)
{
    // The box ends rowEndGap short of the circle and is as tall as it; rightOf is its mirror.
    return { ring.getX() - rowEndGap - width, ring.getY(), width, ring.getHeight() };
}

juce::Rectangle<float> rightOf(const juce::Rectangle<float>& ring, float width = rowEndWidth)
{
    return { ring.getRight() + rowEndGap, ring.getY(), width, ring.getHeight() };
}

void drawRowEnds(Canvas& c, const ArtTheme& theme, const std::vector<juce::Rectangle<float>>& attack,
                 const std::vector<juce::Rectangle<float>>& release, const std::vector<juce::Rectangle<float>>& routing,
                 const std::vector<juce::Rectangle<float>>& presets)
{
    const auto left = juce::Justification::centredLeft, right = juce::Justification::centredRight;
    // The single-letter labels are drawn larger, so they get 4 more units above and below.
    const auto bigBox = [](juce::Rectangle<float> r) { return r.expanded(0.0f, 4.0f); };

    switch (theme.rowLabels)
    {
        case RowLabels::words:
            drawRowWord(c, theme, "FAST", leftOf(attack.front()), right);
            drawRowWord(c, theme, "A", bigBox(rightOf(attack.back())), left, 24.0f);
            drawRowWord(c, theme, "FAST", leftOf(release.front()), right);
            drawRowWord(c, theme, "R", bigBox(rightOf(release.back())), left, 24.0f);
            drawRowWord(c, theme, "FF", leftOf(routing.front()), right);
            {
                // FB gets a 24-wide box, and the infinity sign follows 10 units past where c.text
                // reports the word ends.
                const auto fb = drawRowWord(c, theme, "FB", rightOf(routing.back(), 24.0f), left);
                const auto sign = juce::Rectangle<float>(fb.getRight() + 10.0f, fb.getY(), 26.0f, fb.getHeight());
                if (theme.rowWordPlates)
                {
                    c.g().setColour(theme.tile);
                    // The plate reaches 4 units past the sign on each side and 3 above and below.
                    c.g().fillRoundedRectangle(sign.expanded(4.0f, 3.0f), 3.0f);
                }
                strokeIcon(c, theme.rowWord, Icons::infinity(sign.reduced(0.0f, 1.0f)), 1.75f);
            }
            drawRowWord(c, theme, "#", bigBox(rightOf(presets.back())), left, 20.0f);
            // The times the circles set; on plated themes the body behind them is too uneven.
            if (!theme.rowWordPlates)
            {
                // Attack times sit 13 units above their row, release times 2 below theirs.
                drawRingValues(c, theme, attack, attackMenuValues, attack.front().getY() - 13.0f);
                drawRingValues(c, theme, release, releaseMenuValues, release.front().getBottom() + 2.0f);
            }
            break;

        case RowLabels::animals:
            strokeIcon(c, theme.rowWord, Icons::falcon(leftOf(attack.front()).reduced(2.0f, 4.0f)), 1.5f);
            strokeIcon(c, theme.rowWord, Icons::snail(rightOf(attack.back()).reduced(2.0f, 4.0f)), 1.5f);
            break;

        case RowLabels::handwritten:
        {
            const auto hand = artFont(Face::handwriting, 19.0f);
            strokeIcon(c, theme.rowWord, Icons::jet(leftOf(attack.front()).reduced(2.0f, 4.0f)), 1.5f);
            strokeIcon(c, theme.rowWord, Icons::dog(rightOf(attack.back()).reduced(2.0f, 4.0f)), 1.5f);
            // ATTACK is centred on this middle; the FEEDBACK box, from 70 left of it and 120 wide,
            // is centred 10 units left of it.
            const float rowMiddle = (attack.front().getX() + attack.back().getRight()) * 0.5f;
            c.text("ATTACK", artFont(Face::handwriting, 16.0f), theme.rowWord,
                   { rowMiddle - 60.0f, attack.front().getY() - 17.0f, 120.0f, 16.0f }, juce::Justification::centred);
            c.text("RELEASE", hand, theme.rowWord, leftOf(release.front(), 92.0f), right);
            c.text("PRESET", hand, theme.rowWord, leftOf(presets.front(), 92.0f), right);
            const auto fb = c.text("FEEDBACK", hand, theme.rowWord,
                                   { rowMiddle - 70.0f, routing.front().getY() - 20.0f, 120.0f, 18.0f },
                                   juce::Justification::centred);
            // The arrow runs from just right of FEEDBACK to the last routing circle's left side,
            // ending 5 units above its centre.
            const juce::Point<float> from(fb.getRight() + 6.0f, fb.getCentreY() + 1.0f);
            const juce::Point<float> to(routing.back().getX() - 1.0f, routing.back().getCentreY() - 5.0f);
            strokeIcon(c, theme.rowWord, Icons::arrow(from, to, 7.0f), 1.75f);
            break;
        }

        case RowLabels::none: break;
    }
}
} // namespace

void drawMainPage(Canvas& c, const ArtTheme& theme)
{
    const auto page = EditorPage::main;
    // The range includes Algorithm::last.
    for (int algorithm = Algorithm::first; algorithm <= Algorithm::last; ++algorithm)
        drawAlgorithmTile(c, theme, regionOf(R::algorithms.commandOf(algorithm), page), algorithm);

    const auto attack = regionsOf(R::attack, page);
    const auto release = regionsOf(R::release, page);
    const auto routing = regionsOf(R::routing.commands, page);
    const auto presets = regionsOf(R::presets.commands, page);
    for (const auto* row : { &attack, &release, &routing, &presets })
        drawRingRow(c, theme, *row);

    // The preset circles carry their numbers inside, clear of the highlight's band.
    if (theme.rowLabels != RowLabels::none && theme.ringArt == RingArt::outline)
        for (size_t i = 0; i < presets.size(); ++i)
            c.text(juce::String((int) i + 1), artFont(Face::bold, TextSize::caption), theme.ringText, presets[i],
                   juce::Justification::centred);

    // Except under RowLabels::none, drawRowEnds reads rows' first or last circles, so those rows
    // must not be empty.
    drawRowEnds(c, theme, attack, release, routing, presets);
    drawNameStrip(c, theme);
}
