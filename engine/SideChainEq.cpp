#include "SideChainEq.h"

namespace
{
// Indexed by "Side Chain Mode". Q 0.6 and 0.7 are floats; the gain matters to the shelves only.
constexpr SideChainEqSetting settings[sideChainEqSettingCount] = {
    { identity, 0.0f, 0.0f, 0.0f },     { highShelf, 1000.0f, 0.6f, 4.0f }, { lowShelf, 300.0f, 0.6f, 4.0f },
    { highShelf, 1000.0f, 0.6f, 8.0f }, { lowShelf, 300.0f, 0.6f, 8.0f },   { bandPass, 1000.0f, 0.6f, 0.0f },
    { highPass, 200.0f, 0.6f, 0.0f },   { highPass, 1000.0f, 0.6f, 0.0f },  { bandPass, 100.0f, 0.7f, 0.0f },
    { bandPass, 6000.0f, 0.7f, 0.0f },
};
} // namespace

const SideChainEqSetting* findSideChainEqSetting(int mode) noexcept
{
    if (mode < 0 || mode >= sideChainEqSettingCount)
        return nullptr;
    return &settings[mode];
}
