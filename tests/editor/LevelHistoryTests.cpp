#include "editor/LevelHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Trace = LevelHistory::Trace;
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(LevelHistory, LevelsAndReductionsMapToTheirScales)
{
    const struct
    {
        float linear;
        float normalised;
        float y;
    } levels[] = {
        { 1.0f, 0.71428573f, 59.428574f },  // 0 dB
        { -1.0f, 0.71428573f, 59.428574f }, // the magnitude counts
        { 16.0f, 1.0f, 0.0f },              // beyond +24 dB: the top edge
        { 1000.0f, 1.0f, 0.0f },
        { 0.0f, 0.0f, 208.0f }, // silence: the bottom edge
        { 0.001f, 0.0f, 208.0f },
        { notANumber, 0.0f, 208.0f },
    };
    for (const auto& l : levels)
    {
        EXPECT_FLOAT_EQ(normalisedLevel(l.linear), l.normalised) << l.linear;
        EXPECT_FLOAT_EQ(levelY(normalisedLevel(l.linear)), l.y) << l.linear;
    }

    const struct
    {
        float db;
        float y;
    } reductions[] = {
        { 0.0f, 24.0f },   { 12.0f, 128.0f }, { 24.0f, 208.0f },
        { 40.0f, 208.0f }, { -10.0f, 0.0f },  { notANumber, 208.0f },
    };
    for (const auto& r : reductions)
        EXPECT_FLOAT_EQ(reductionY(normalisedReduction(r.db)), r.y) << r.db;

    EXPECT_FLOAT_EQ(thresholdLevel(), 0.42857143f);
    EXPECT_FLOAT_EQ(levelY(thresholdLevel()), 118.85714f);

    EXPECT_EQ(historyX(0), 0.0f);
    EXPECT_EQ(historyX(1), 8.0f);
    EXPECT_EQ(historyX(134), 540.0f);
}

TEST(LevelHistory, AFreshHistoryRestsOnItsBaseLines)
{
    const LevelHistory history;
    EXPECT_TRUE(history.isRunning());
    EXPECT_EQ(history.getWriteIndex(), 0u);
    for (float y : history.traceY(Trace::input))
        EXPECT_EQ(y, 208.0f);
    for (float y : history.traceY(Trace::envelope))
        EXPECT_EQ(y, 208.0f);
    for (float y : history.traceY(Trace::reduction))
        EXPECT_EQ(y, 24.0f);
}

// The oldest entry is drawn first and the newest not at all; the write index wraps after 136.
TEST(LevelHistory, TracesRunFromTheOldestEntryAndWrap)
{
    LevelHistory history;
    for (int i = 0; i < 135; ++i)
        history.append(1.0f, 12.0f, 0.0f);
    EXPECT_EQ(history.getWriteIndex(), 135u);

    auto input = history.traceY(Trace::input);
    EXPECT_FLOAT_EQ(input[134], 59.428574f) << "the entry before the newest";
    EXPECT_FLOAT_EQ(history.traceY(Trace::reduction)[0], 24.0f) << "entry 135, the oldest, not written yet";
    EXPECT_FLOAT_EQ(history.traceY(Trace::reduction)[1], 128.0f);

    history.append(16.0f, 24.0f, 1.0f); // written at 135
    EXPECT_EQ(history.getWriteIndex(), 0u);
    EXPECT_FLOAT_EQ(history.entry(Trace::input, 135), 1.0f);
    input = history.traceY(Trace::input);
    EXPECT_FLOAT_EQ(input[0], 59.428574f) << "entry 0 is the oldest now";
    EXPECT_FLOAT_EQ(input[134], 59.428574f) << "entry 134; the newest (135) is not drawn";

    history.append(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(history.getWriteIndex(), 1u);
    EXPECT_FLOAT_EQ(history.traceY(Trace::input)[134], 0.0f) << "now entry 135 is drawn last";
    EXPECT_FLOAT_EQ(history.traceY(Trace::envelope)[134], 59.428574f);
}

TEST(LevelHistory, EveryToggleClearsAndWritingGoesOnWhereItStopped)
{
    LevelHistory history;
    for (int i = 0; i < 40; ++i)
        history.append(1.0f, 6.0f, 0.5f);

    history.toggle();
    EXPECT_FALSE(history.isRunning());
    EXPECT_EQ(history.getWriteIndex(), 40u);
    for (std::size_t i = 0; i < LevelHistory::length; ++i)
        ASSERT_EQ(history.entry(Trace::input, i) + history.entry(Trace::reduction, i) +
                      history.entry(Trace::envelope, i),
                  0.0f);

    history.toggle();
    EXPECT_TRUE(history.isRunning());
    history.append(1.0f, 6.0f, 0.5f);
    EXPECT_FLOAT_EQ(history.entry(Trace::input, 40), 0.71428573f);
    EXPECT_EQ(history.entry(Trace::input, 39), 0.0f);
}

// A history whose every entry draws at one height draws the same picture one entry later: only
// then may a repaint be left out. Values that differ but draw alike (two levels below the scale,
// a value that is not a number and silence) count as flat.
TEST(LevelHistory, OnlyAHistoryDrawnAtOneHeightIsFlat)
{
    LevelHistory history;
    EXPECT_TRUE(history.isFlat()) << "fresh";

    history.append(1.0e-4f, 0.0f, 0.0f); // -80 dB: on the bottom edge, as silence is
    EXPECT_TRUE(history.isFlat());
    history.append(std::nanf(""), 0.0f, 0.0f);
    EXPECT_TRUE(history.isFlat());

    history.append(0.0f, 3.0f, 0.0f);
    EXPECT_FALSE(history.isFlat()) << "a reduction that shows";

    for (std::size_t i = 0; i + 1 < LevelHistory::length; ++i)
        history.append(0.0f, 3.0f, 0.0f);
    EXPECT_TRUE(history.isFlat()) << "the whole ring holds the same reduction";

    history.toggle();
    EXPECT_TRUE(history.isFlat()) << "cleared";
}
