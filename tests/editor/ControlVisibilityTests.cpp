#include "editor/ControlVisibility.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
namespace P = ParameterNumber;
namespace E = EditorPage;

std::set<int> shownSliders(const ControlVisibility& visibility)
{
    std::set<int> shown;
    for (int number = 0; number < P::count; ++number)
        if (visibility.sliders[(size_t) number])
            shown.insert(number);
    return shown;
}

const std::set<int> everyPage { P::inputGain, P::mixWet, P::outputGain };
const std::set<int> expertFixed { P::inputGain, P::mixWet,       P::outputGain, P::stereoLink,
                                  P::feedback,  P::feedbackTilt, P::ceiling };

std::set<int> expertWith(std::initializer_list<int> curveKnobs)
{
    auto shown = expertFixed;
    shown.insert(curveKnobs);
    return shown;
}
} // namespace

TEST(ControlVisibility, EachPageShowsItsKnobsForTheSelectedAlgorithm)
{
    const struct
    {
        int page;
        int algorithm;
        std::set<int> sliders;
        bool screen;
    } cases[] = {
        { E::main, 1, everyPage, false },
        { E::settings, 7, everyPage, false },
        { E::credits, 15, everyPage, false },
        { E::sidechain, 1, { P::inputGain, P::mixWet, P::outputGain, P::sideChainGain }, false },
        { E::sidechainInactive, 15, { P::inputGain, P::mixWet, P::outputGain, P::sideChainGain }, false },
        { E::expert, 1, expertWith({ P::kappa, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, 6, expertWith({ P::kappa, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, 2, expertWith({ P::kappa, P::gamma, P::lambda, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, 3, expertWith({ P::kappa, P::gamma, P::lambda, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, 4, expertWith({ P::kappa, P::gamma, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, 5, expertWith({ P::lambda, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expert, 7, expertWith({ P::kappa, P::gamma, P::lambda, P::theta, P::attackTime, P::releaseTime }), true },
        { E::expertBlackScholes, 15, expertWith({ P::kappa, P::gamma, P::lambda, P::theta }), true },
        { E::expert, 9, expertFixed, true },  // the tiles without a curve
        { E::expert, 0, expertFixed, true },  // out of range
        { E::expert, 16, expertFixed, true }, // out of range
        { -1, 1, everyPage, false },
        { E::count, 1, everyPage, false },
    };

    for (const auto& c : cases)
    {
        const auto visibility = controlVisibility(c.page, c.algorithm);
        EXPECT_EQ(shownSliders(visibility), c.sliders) << "page " << c.page << ", algorithm " << c.algorithm;
        EXPECT_EQ(visibility.screen, c.screen) << "page " << c.page << ", algorithm " << c.algorithm;
    }
}

// The parameters set by clicks or by the host alone have no knob on any page.
TEST(ControlVisibility, ParametersWithoutAKnobAreNeverShown)
{
    for (int page = 0; page < E::count; ++page)
        for (int algorithm = 1; algorithm <= 15; ++algorithm)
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
    for (const auto& row : makeAlgorithmControls())
        order.push_back(row.algorithm);
    EXPECT_EQ(order, (std::vector<int> { 1, 6, 15, 2, 3, 4, 5, 7 }));

    for (int algorithm : { 8, 9, 14, 0, -1 })
    {
        const auto row = findAlgorithmControls(algorithm);
        EXPECT_FALSE(row.kappa || row.gamma || row.lambda || row.theta || row.attack || row.release) << algorithm;
    }
}
