#include "EditorTypeNames.h"
#include "editor/EditorCommands.h"

#include <gtest/gtest.h>

namespace
{
namespace P = ParameterNumber;
namespace R = CommandRows;
} // namespace

// Each row that chooses a parameter's values spans the command numbers the click table is written
// in, and its ends choose the ends of the parameter's range.
TEST(EditorCommands, ValueRowsSpanTheirCommandsAndValues)
{
    const struct
    {
        const char* what;
        ValueRow row;
        int parameter;
        int firstCommand;
        int lastCommand;
        int firstValue;
        int lastValue;
    } cases[] = {
        { "algorithm tiles", R::algorithms, P::algorithm, 22, 36, 1, 15 },
        { "preset circles", R::presets, P::preset, 38, 45, 1, 8 },
        { "side-chain tiles", R::sideChainModes, P::sideChainMode, 46, 55, 0, 9 },
        { "theme tiles", R::themes, P::theme, 61, 72, 1, 12 },
        { "oversampling tiles", R::oversampling, P::oversampling, 59, 60, 0, 1 },
        { "feed-forward and feedback circles", R::routing, P::allowFeedback, 75, 76, 0, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.row.parameter, c.parameter);
        EXPECT_EQ(commandNumber(c.row.commands.first), c.firstCommand);
        EXPECT_EQ(commandNumber(c.row.commands.last), c.lastCommand);
        EXPECT_EQ(c.row.commands.size(), c.lastCommand - c.firstCommand + 1);
        EXPECT_EQ(c.row.firstValue, c.firstValue);
        EXPECT_EQ(c.row.lastValue(), c.lastValue);

        // Every value has its region and every region its value, one step apart.
        for (int value = c.firstValue; value <= c.lastValue; ++value)
        {
            const auto command = c.row.commandOf(value);
            EXPECT_EQ(commandNumber(command), c.firstCommand + value - c.firstValue);
            EXPECT_EQ(c.row.valueOf(command), value);
        }
        EXPECT_EQ(c.row.commandOf(c.firstValue - 1), EditorCommand::none);
        EXPECT_EQ(c.row.commandOf(c.lastValue + 1), EditorCommand::none);
        EXPECT_EQ(c.row.valueOf(EditorCommand::none), std::nullopt);
        EXPECT_EQ(c.row.valueOf(EditorCommand::mainPage), std::nullopt);
    }
}

// The time rows have a circle per menu value; positions outside a row give no command.
TEST(EditorCommands, TimeRowsHaveACirclePerMenuValue)
{
    EXPECT_EQ(R::attack.size(), menuLength);
    EXPECT_EQ(R::release.size(), menuLength);
    EXPECT_EQ(commandNumber(R::attack.at(0)), 6);
    EXPECT_EQ(commandNumber(R::release.at(menuLength - 1)), 21);
    EXPECT_EQ(R::attack.positionOf(EditorCommand::lastAttack), menuLength - 1);
    EXPECT_EQ(R::attack.at(-1), EditorCommand::none);
    EXPECT_EQ(R::attack.at(menuLength), EditorCommand::none);
    EXPECT_FALSE(R::attack.contains(EditorCommand::firstRelease));
    EXPECT_TRUE(R::release.contains(EditorCommand::firstRelease));
}
