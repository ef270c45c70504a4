/*
 * Checks the black rectangles that meterMasks lays over the meter column. With meters off it
 * returns one mask for the whole column. With meters on it returns six masks: four level masks
 * that shrink as the held peaks rise, then two gain-reduction masks whose top edge drops with the
 * reduction in dB. Each case is compared field by field against rectangles worked out by hand.
 */
#include "editor/MeterMasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Feeds NaN peaks in to check that they fall back to an empty reading instead of corrupting a
// rectangle.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Each field is compared with EXPECT_FLOAT_EQ's tolerance, so values such as 10.555556 need not
// match bit for bit; `what` names the failing rectangle.
void expectRect(const LayoutRectF& actual, const LayoutRectF& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
    EXPECT_FLOAT_EQ(actual.h, expected.h) << what;
}

// The column starts at x 592, and each bar is 10.555556 wide. For example, bar 4 starts at 592 +
// 42.222224 = 634.22223, and six bars give the 63.333336 column width used below.
float barX(int bar)
{
    return 592.0f + (float) bar * 10.555556f;
}
} // namespace

TEST(MeterMasks, MetersOffCoverTheWholeColumnWhateverTheValues)
{
    // Even a value far past its scale, such as 12 or 30, leaves the single mask covering the full
    // 244-high column from y 20.
    const auto masks = meterMasks(false, { 0.5f, 1.0f, 0.0f, 0.2f, 12.0f, 30.0f });
    ASSERT_EQ(masks.count, 1);
    expectRect(masks.rects[0], { 592.0f, 20.0f, 63.333336f, 244.0f }, "column");
}

// The black masks hang from the top of the level bars (0 to 6 in the order input left, input
// right, output left, output right) and stand on the reduction depth of the GR bars.
TEST(MeterMasks, MasksFollowTheHeldPeaks)
{
    const struct
    {
        const char* what;
        MeterPeaks peaks;
        // A level mask is 244 × (1 − peak) high, clamped to 0–244: 0.25 gives 183, 1.5 gives 0 and
        // NaN gives 244.
        float heights[4]; // of bars 0, 1, 4, 5
        // The top is 20 + 244 × dB / 24, clamped to 20–264: 12 dB gives 142, 30 dB gives 264 and
        // NaN gives 20.
        float reductionTops[2];
    } cases[] = {
        { "silence", { 0, 0, 0, 0, 0, 0 }, { 244, 244, 244, 244 }, { 20, 20 } },
        { "half scale and 12 dB", { 0.5f, 0.25f, 1.0f, 0.75f, 12.0f, 6.0f }, { 122, 183, 0, 61 }, { 142, 81 } },
        { "beyond the scales", { 2.0f, -1.0f, 1.5f, -0.1f, 30.0f, -3.0f }, { 0, 244, 0, 244 }, { 264, 20 } },
        { "not a number",
          { notANumber, 0.5f, notANumber, 0.5f, notANumber, 24.0f },
          { 244, 122, 244, 122 },
          { 20, 264 } },
    };

    for (const auto& c : cases)
    {
        const auto masks = meterMasks(true, c.peaks);
        // The level masks fill rects 0–3, followed by the two reduction masks in rects 4 and 5.
        ASSERT_EQ(masks.count, 6) << c.what;

        const int levelBars[] = { MeterBar::inputLeft, MeterBar::inputRight, MeterBar::outputLeft,
                                  MeterBar::outputRight };
        for (int i = 0; i < 4; ++i)
            expectRect(masks.rects[(size_t) i], { barX(levelBars[i]), 20.0f, 10.555556f, c.heights[i] },
                       std::string(c.what) + ", level mask " + std::to_string(i));

        for (int i = 0; i < 2; ++i)
        {
            const float top = c.reductionTops[i];
            // A reduction mask runs from its top down to the column's bottom at y 264 (20 + 244),
            // so 12 dB gives a height of 122.
            expectRect(masks.rects[(size_t) (4 + i)],
                       { barX(MeterBar::reductionLeft + i), top, 10.555556f, 264.0f - top },
                       std::string(c.what) + ", reduction mask " + std::to_string(i));
        }
    }
}
