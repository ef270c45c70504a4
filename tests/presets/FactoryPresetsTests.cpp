#include "ConfigFolderFixture.h"

#include "presets/FactoryPreset.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The hand-kept factory table: one row per preset in vector order, tab-separated, with the
// values as decimal text. std::strtod gives the double nearest to each decimal, so an exact
// comparison also catches values held as floats.
std::vector<FactoryPreset> readExpectedTable()
{
    juce::StringArray lines;
    testDataFile("factory-presets.tsv").readLines(lines);
    lines.removeEmptyStrings();

    std::vector<FactoryPreset> rows;

    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray cells;
        cells.addTokens(lines[i], "\t", "");

        if (cells.size() != 14)
        {
            ADD_FAILURE() << "malformed table line " << i;
            continue;
        }

        auto number = [&cells](int column) { return std::strtod(cells[column].toRawUTF8(), nullptr); };
        rows.push_back({ cells[2].getIntValue(), cells[1].getIntValue(), number(4), number(5), number(6), number(7),
                         number(8), number(9), number(10), number(11), number(12), number(13), cells[3] });
    }

    return rows;
}
} // namespace

TEST(FactoryPresets, EveryRowMatchesTheTableInOrder)
{
    const auto expected = readExpectedTable();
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
    expectSamePresets(readExpectedTable(), second);
    EXPECT_NE(&first, &second);
}
