#pragma once

#include "EditorLayout.h"
#include "MeterSlots.h"

#include <array>

// The meter column's art shows every bar at full scale; painting covers in black what lies beyond
// the current values: above a level (input and output bars), below a reduction (the GR bars).

// The held peaks the bars show, by meter slot: input and output peaks (linear), gain reductions
// (dB).
using MeterPeaks = std::array<float, MeterSlot::heldCount>;

constexpr float meterFullScaleReductionDb = 24.0f;

// Where a bar's lit part ends for a value, in window units: the top of a level's lit part (levels
// count linearly in amplitude, 0 to 1 = 0 dBFS) and the bottom of a reduction's (0 to 24 dB).
// The masks are cut there, and the art prints its scale there, so the two cannot disagree.
float levelEdgeY(float level) noexcept;
float reductionEdgeY(float reductionDb) noexcept;

// The left and right edges of bar k (0 to 5), where its mask starts and ends.
float meterBarLeft(int bar) noexcept;
float meterBarRight(int bar) noexcept;

struct MeterMasks
{
    std::array<LayoutRectF, EditorLayout::meterBarCount> rects {};
    int count = 0;
};

// The black rectangles, in drawing order: with the meters off one over the whole column, else one
// per bar (possibly of zero height). Levels count from 0 to 1 (0 dBFS), reductions from 0 to 24 dB;
// values beyond are clamped, and a value that is not a number shows as nothing (a full mask).
MeterMasks meterMasks(bool showMeters, const MeterPeaks& peaks) noexcept;
