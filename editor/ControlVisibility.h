#pragma once

#include "EditorLayout.h"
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

// The knobs and displays shown on `page` while `algorithm` is selected. A page number outside the
// known pages shows only the knobs every page has.
ControlVisibility controlVisibility(int page, int algorithm);

constexpr bool isExpertPage(int page) noexcept
{
    return page == EditorPage::expert || page == EditorPage::expertBlackScholes;
}

constexpr bool isSideChainPage(int page) noexcept
{
    return page == EditorPage::sidechain || page == EditorPage::sidechainInactive;
}
