#pragma once

#include "EditorPage.h"
#include "ParameterNumbers.h"

#include <array>
#include <cstddef>
#include <vector>

// Which curve and time knobs the expert page offers for an algorithm.
struct AlgorithmControls
{
    int algorithm;
    bool kappa;
    bool gamma;
    bool lambda;
    bool theta;
    bool attack;
    bool release;
};

// One row per named algorithm; the numbers without a curve have no row.
std::vector<AlgorithmControls> makeAlgorithmControls();

// The algorithm's row, or a row with every knob off for a number without a curve.
AlgorithmControls findAlgorithmControls(int algorithm);

// What a page shows: one flag per slider, by parameter number, and the level-history display.
struct ControlVisibility
{
    std::array<bool, ParameterNumber::count> sliders {};
    bool screen = false;
};

// The knobs and displays shown on `page` while `algorithm` is selected.
ControlVisibility controlVisibility(EditorPage page, int algorithm);

// Whether a knob belongs to the expert pages (shown there for some algorithm, nowhere else).
bool isExpertControl(int parameter) noexcept;

constexpr bool isExpertPage(EditorPage page) noexcept
{
    return page == EditorPage::expert || page == EditorPage::expertBlackScholes;
}

constexpr bool isSideChainPage(EditorPage page) noexcept
{
    return page == EditorPage::sidechain || page == EditorPage::sidechainInactive;
}

// The side-chain page follows the side-chain input: the page with the EXT switch while the input
// carries signal, the page without it while it does not. Other pages stay as they are.
constexpr EditorPage sideChainPageFor(EditorPage page, bool sideChainActive) noexcept
{
    if (!isSideChainPage(page))
        return page;
    return sideChainActive ? EditorPage::sidechain : EditorPage::sidechainInactive;
}
