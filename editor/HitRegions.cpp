#include "HitRegions.h"

namespace
{
// Up to eight coordinates or pages of one group of regions.
struct Values
{
    int items[8];
    int count;
};

template <int N> constexpr Values values(const int (&items)[N])
{
    static_assert(N <= 8, "a group holds at most eight values");
    Values v {};
    for (int i = 0; i < N; ++i)
        v.items[i] = items[i];
    v.count = N;
    return v;
}

// Regions of equal size on a grid, on one or more pages. With `counts` set, the command steps
// by one per region in reading order (all x of the first y, then the next y), starting afresh
// on each page; otherwise every region carries the same command.
struct RegionGroup
{
    Values xs;
    Values ys;
    int w;
    int h;
    int command;
    bool counts;
    Values pages;
    int style;
};

namespace C = EditorCommand;
namespace P = EditorPage;
namespace S = HitStyle;

constexpr int tileW = 99, tileH = 92;
constexpr int ringSize = 34;
constexpr int tabW = 78, tabH = 46;
constexpr int tileColumns[] = { 25, 131, 237, 343, 448 };
constexpr int ringColumns[] = { 112, 157, 202, 246, 292, 337, 381, 426 };
constexpr int allPages[] = { P::main,     P::expert, P::expertBlackScholes, P::sidechain, P::sidechainInactive,
                             P::settings, P::credits };

const RegionGroup groups[] = {
    { values({ 1 }), values({ 1 }), 210, 66, C::mainPage, false, values({ P::credits }), S::none },
    { values({ 1 }), values({ 1 }), 210, 66, C::creditsPage, false,
      values({ P::main, P::expert, P::expertBlackScholes, P::settings, P::sidechain, P::sidechainInactive }), S::none },
    { values({ 587 }), values({ 20 }), 77, 246, C::toggleMeters, false, values(allPages), S::none },
    { values({ 1 }), values({ 66 }), 575, 575, C::mainPage, false, values({ P::credits }), S::none },
    { values({ 222 }), values({ 16 }), tabW, tabH, C::mainPage, false,
      values({ P::expert, P::expertBlackScholes, P::sidechain, P::sidechainInactive, P::settings, P::credits }),
      S::none },
    { values({ 307 }), values({ 16 }), tabW, tabH, C::expertPage, false,
      values({ P::main, P::sidechain, P::sidechainInactive, P::settings, P::credits }), S::none },
    { values({ 394 }), values({ 16 }), tabW, tabH, C::sideChainPage, false,
      values({ P::main, P::expert, P::expertBlackScholes, P::sidechainInactive, P::settings, P::credits }), S::none },
    { values({ 484 }), values({ 16 }), tabW, tabH, C::settingsPage, false,
      values({ P::main, P::expert, P::expertBlackScholes, P::sidechain, P::sidechainInactive, P::credits }), S::none },
    { values(tileColumns), values({ 126, 224, 320 }), tileW, tileH, C::firstAlgorithm, true, values({ P::main }),
      S::tile },
    { values({ 25, 131 }), values({ 126 }), tileW, tileH, C::oversamplingOff, true, values({ P::settings }), S::tile },
    { values({ 25, 131, 237, 343 }), values({ 224, 320, 420 }), tileW, tileH, C::firstTheme, true,
      values({ P::settings }), S::tile },
    { values({ 25, 131 }), values({ 530 }), tileW, tileH, C::themeScopeInstance, true, values({ P::settings }),
      S::tile },
    { values(ringColumns), values({ 84 }), ringSize, ringSize, C::firstAttack, true, values({ P::main }), S::ring },
    { values(ringColumns), values({ 430 }), ringSize, ringSize, C::firstRelease, true, values({ P::main }), S::ring },
    { values({ 112, 426 }), values({ 491 }), ringSize, ringSize, C::feedForward, true, values({ P::main }), S::ring },
    { values(ringColumns), values({ 552 }), ringSize, ringSize, C::firstPreset, true, values({ P::main }), S::ring },
    { values(tileColumns), values({ 126, 224 }), tileW, tileH, C::firstSideChainMode, true, values({ P::sidechain }),
      S::tile },
    { values(tileColumns), values({ 126, 224 }), tileW, tileH, C::firstSideChainMode, true,
      values({ P::sidechainInactive }), S::tile },
    { values({ 25 }), values({ 320 }), tileW, tileH, C::toggleExtSideChain, false, values({ P::sidechain }), S::tile },
    { values({ 448 }), values({ 320 }), tileW, tileH, C::toggleScEqToMain, false, values({ P::sidechain }), S::tile },
    { values({ 448 }), values({ 320 }), tileW, tileH, C::toggleScEqToMain, false, values({ P::sidechainInactive }),
      S::tile },
};
} // namespace

std::vector<HitRegion> makeHitRegions()
{
    std::vector<HitRegion> regions;
    regions.reserve(hitRegionCount);

    for (const auto& group : groups)
        for (int p = 0; p < group.pages.count; ++p)
        {
            int command = group.command;
            for (int row = 0; row < group.ys.count; ++row)
                for (int column = 0; column < group.xs.count; ++column)
                {
                    regions.push_back({ group.xs.items[column], group.ys.items[row], group.w, group.h, command,
                                        group.pages.items[p], group.style });
                    if (group.counts)
                        ++command;
                }
        }
    return regions;
}

int findCommandAt(const std::vector<HitRegion>& regions, int page, int x, int y) noexcept
{
    for (const auto& region : regions)
        if (region.page == page && region.containsStrictly(x, y))
            return region.command;
    return EditorCommand::none;
}

const HitRegion* findRegionOfCommand(const std::vector<HitRegion>& regions, int command) noexcept
{
    for (const auto& region : regions)
        if (region.command == command)
            return &region;
    return nullptr;
}

const HitRegion* findRegionOnPage(const std::vector<HitRegion>& regions, int command, int page) noexcept
{
    for (const auto& region : regions)
        if (region.command == command && region.page == page)
            return &region;
    return nullptr;
}
