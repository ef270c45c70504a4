#pragma once

#include "FileBytes.h"
#include "presets/FactoryPreset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// The hand-kept factory table (data/factory-presets.tsv): one row per preset in vector order,
// tab-separated, with the values as decimal text. std::strtod gives the double nearest to each
// decimal, so an exact comparison also catches values held as floats.
inline std::vector<FactoryPreset> readFactoryPresetTable()
{
    constexpr int columnCount = 14;
    juce::StringArray lines;
    testDataFile("factory-presets.tsv").readLines(lines);
    lines.removeEmptyStrings();

    std::vector<FactoryPreset> rows;

    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray cells;
        cells.addTokens(lines[i], "\t", "");

        if (cells.size() != columnCount)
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
