#include "ConfigFolderFixture.h"
#include "FactoryPresetTable.h"

#include "presets/FactoryPreset.h"

#include <gtest/gtest.h>

TEST(FactoryPresets, EveryRowMatchesTheTableInOrder)
{
    const auto expected = readFactoryPresetTable();
    ASSERT_EQ(expected.size(), 64u);
    expectSamePresets(expected, makeFactoryPresets());
}

// Callers keep and change what they are given (the editor its list, the loader the set it
// returns), so nothing they do may reach a later call. The result is held by reference, as it
// comes back, so a table shared between calls would show here instead of being copied away.
TEST(FactoryPresets, EachCallReturnsAnIndependentSet)
{
    auto&& first = makeFactoryPresets();
    first[0].kappa = 0.9;
    first[0].description = "changed";
    first.pop_back();

    auto&& second = makeFactoryPresets();
    expectSamePresets(readFactoryPresetTable(), second);
    EXPECT_NE(&first, &second);
}
