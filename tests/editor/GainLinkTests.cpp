#include "editor/GainLink.h"

#include <gtest/gtest.h>

// A user's turn of Input Gain turns Output Gain the other way; nothing else does.
TEST(GainLink, OnlyTheUsersTurnWithoutShiftMovesOutputGain)
{
    GainLink link(0.0);
    EXPECT_EQ(link.follow(6.0, 0.0, true, false), -6.0);

    EXPECT_EQ(link.follow(7.0, -6.0, true, true), std::nullopt) << "Shift held";
    EXPECT_EQ(link.follow(8.0, -6.0, true, false), -7.0) << "from the value Shift left";

    EXPECT_EQ(link.follow(2.0, -7.0, false, false), std::nullopt) << "the host's change";
    EXPECT_EQ(link.getLastInputGain(), 2.0);
    EXPECT_EQ(link.follow(3.0, 5.0, true, false), 4.0) << "from the host's value";

    EXPECT_EQ(link.follow(3.0, 4.0, true, false), std::nullopt) << "no change";
}
