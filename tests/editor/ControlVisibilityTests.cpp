/*
 * Checks that controlVisibility maps an editor page and an algorithm number to the sliders it
 * shows and to whether the screen is shown, and that the algorithm control rows come in a fixed
 * order. Each case turns the visibility's slider flags into a set of parameter numbers, so whole
 * sets are compared and a failure prints both of them. Expected sets are built from the knobs
 * common to every page or to the expert page, plus the curve knobs of each algorithm. Every case
 * runs on a fresh call with no shared state.
 */
#include "EditorTypeNames.h"
#include "editor/ControlVisibility.h"
#include "engine/Algorithms.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
namespace P = ParameterNumber;
namespace A = Algorithm;
using E = EditorPage;

// Collects the number of each parameter whose slider flag is set, indexing the flags by parameter
// number from 0 up to P::count; a set makes the comparison ignore order.
std::set<int> shownSliders(const ControlVisibility& visibility)
{
    std::set<int> shown;
    for (int number = 0; number < P::count; ++number)
        if (visibility.sliders[(size_t) number])
            shown.insert(number);
    return shown;
}

// The three knobs that every page shows, whatever the algorithm.
const std::set<int> everyPage { P::inputGain, P::mixWet, P::outputGain };
// The expert page's knobs that do not depend on the algorithm; expertWith adds the curve knobs to
// these.
const std::set<int> expertFixed { P::inputGain, P::mixWet,       P::outputGain, P::stereoLink,
                                  P::feedback,  P::feedbackTilt, P::ceiling };

// Adds the given curve knobs to expertFixed; a knob already present is kept once, since the result
// is a set.
std::set<int> expertWith(std::initializer_list<int> curveKnobs)
{
    auto shown = expertFixed;
    shown.insert(curveKnobs);
    return shown;
}
} // namespace

// The last three rows expect only the fixed expert knobs for tile 9 and for numbers just outside
// A::first..A::last, with the screen still shown.
TEST(ControlVisibility, EachPageShowsItsKnobsForTheSelectedAlgorithm)
{
    // One row per page and algorithm: the exact slider set expected and whether the screen is
    // visible.
    const struct
    {
        EditorPage page;
        int algorithm;
        std::set<int> sliders;
        bool screen;
    } cases[] = {
        { E::main, A::classic, everyPage, false },
        { E::settings, A::chaos, everyPage, false },
        { E::credits, A::blackScholes, everyPage, false },
        { E::sidechain, A::classic, { P::inputGain, P::mixWet, P::outputGain, P::sideChainGain }, false },
        { E::sidechainInactive, A::blackScholes, { P::inputGain, P::mixWet, P::outputGain, P::sideChainGain }, false },
        { E::expert, A::classic, expertWith({ P::kappa, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, A::analog, expertWith({ P::kappa, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, A::log2, expertWith({ P::kappa, P::gamma, P::lambda, P::theta, P::attackTime, P::releaseTime }),
          true },
        { E::expert, A::linear, expertWith({ P::kappa, P::gamma, P::lambda, P::theta, P::attackTime, P::releaseTime }),
          true },
        { E::expert, A::linLog, expertWith({ P::kappa, P::gamma, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, A::logLin, expertWith({ P::lambda, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, A::chaos, expertWith({ P::kappa, P::gamma, P::lambda, P::theta, P::attackTime, P::releaseTime }),
          true },
        { E::expertBlackScholes, A::blackScholes, expertWith({ P::kappa, P::gamma, P::lambda, P::theta }), true },
        { E::expert, 9, expertFixed, true },            // the tiles without a curve
        { E::expert, A::first - 1, expertFixed, true }, // out of range
        { E::expert, A::last + 1, expertFixed, true },  // out of range
    };

    for (const auto& c : cases)
    {
        // Page and algorithm are both streamed into the failure message so that the failing row
        // can be told apart.
        const auto visibility = controlVisibility(c.page, c.algorithm);
        EXPECT_EQ(shownSliders(visibility), c.sliders) << c.page << ", algorithm " << c.algorithm;
        EXPECT_EQ(visibility.screen, c.screen) << c.page << ", algorithm " << c.algorithm;
    }
}

// The parameters set by clicks or by the host alone have no knob on any page.
TEST(ControlVisibility, ParametersWithoutAKnobAreNeverShown)
{
    // Crosses every page with every algorithm from A::first to A::last inclusive.
    for (const auto page : allEditorPages)
        for (int algorithm = A::first; algorithm <= A::last; ++algorithm)
        {
            const auto visibility = controlVisibility(page, algorithm);
            for (int number : { P::algorithm, P::theme, P::sideChainMode, P::extSideChain, P::scEqToMain, P::preset,
                                P::oversampling, P::allowFeedback, P::filterDc, P::filterUltrasonics, P::internalTrim })
                EXPECT_FALSE(visibility.sliders[(size_t) number]) << page << ", " << algorithm << ": " << number;
        }
}

TEST(ControlVisibility, AlgorithmRowsInTheirOrderAndNoneForTheUnnamedTiles)
{
    std::vector<int> order;
    // The rows must come in the tile order listed below, and only the eight named algorithms have
    // one.
    for (const auto& row : makeAlgorithmControls())
        order.push_back(row.algorithm);
    EXPECT_EQ(order, (std::vector<int> { A::classic, A::analog, A::blackScholes, A::log2, A::linear, A::linLog,
                                         A::logLin, A::chaos }));

    // For numbers without a row, including 0 and -1, the returned row must have no kappa, gamma,
    // lambda, theta, attack or release control.
    for (int algorithm : { 8, 9, 14, 0, -1 })
    {
        const auto row = findAlgorithmControls(algorithm);
        EXPECT_FALSE(row.kappa || row.gamma || row.lambda || row.theta || row.attack || row.release) << algorithm;
    }
}
