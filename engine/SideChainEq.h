#pragma once

#include "SmoothedBiquad.h"

// One row of the side-chain equaliser table, selected by "Side Chain Mode".
struct SideChainEqSetting
{
    int type;
    float frequencyHz;
    float q;
    float gainDb;
};

constexpr int sideChainEqSettingCount = 10;

// The setting of a mode 0..9, or nullptr for any other value.
const SideChainEqSetting* findSideChainEqSetting(int mode) noexcept;
