/*
 * Turns meter readings into normalised values, keeps them in three rings that share one write
 * index, and maps them to heights on the display. append writes all three rings at writeIndex and
 * then advances it modulo 136, so the slot about to be written always holds the oldest entry.
 * traceY reads forward from that slot, oldest first, and stops one short of the newest entry.
 */
#include "LevelHistory.h"

#include <algorithm>
#include <cmath>

namespace G = LevelHistoryGeometry;

namespace
{
float limitY(float y) noexcept
{
    // A NaN would pass through std::clamp unchanged, so it is sent to the bottom edge here.
    if (std::isnan(y))
        return G::height;
    return std::clamp(y, 0.0f, G::height);
}
} // namespace

float normalisedLevel(float linear) noexcept
{
    if (std::isnan(linear))
        return 0.0f;
    // The silence floor keeps log10 away from zero. A linear 1.0 is 0 dB and maps to 60 / 84 ≈
    // 0.714, while 1e-6 is −120 dB, which clamps to −60 dB and maps to 0.
    const float db = 20.0f * std::log10(std::max(G::silenceFloor, std::abs(linear)));
    return (std::clamp(db, G::floorDb, G::ceilingDb) - G::floorDb) / (G::ceilingDb - G::floorDb);
}

float normalisedReduction(float reductionDb) noexcept
{
    return reductionDb / G::fullReductionDb;
}

float levelY(float normalised) noexcept
{
    return limitY(G::height - normalised * G::height);
}

float reductionY(float normalised) noexcept
{
    // No reduction sits at y 24. A 24 dB reduction gives 208 + 24 = 232, which clamps to the
    // bottom edge at 208.
    return limitY(normalised * G::height + G::reductionTop);
}

float thresholdLevel() noexcept
{
    constexpr double thresholdDb = -24.0;
    // −24 dB lies 36 dB above the −60 dB floor: 36 / 84 ≈ 0.429.
    return normalisedLevel((float) std::pow(10.0, thresholdDb / 20.0));
}

void LevelHistory::append(float inputPeak, float reductionDb, float envelopeLevel) noexcept
{
    input[writeIndex] = normalisedLevel(inputPeak);
    envelope[writeIndex] = normalisedLevel(envelopeLevel);
    reduction[writeIndex] = normalisedReduction(reductionDb);
    writeIndex = (writeIndex + 1) % length;
}

void LevelHistory::toggle() noexcept
{
    running = !running;
    // writeIndex is kept, so after the reset the rings fill on from the same slot.
    input.fill(0.0f);
    reduction.fill(0.0f);
    envelope.fill(0.0f);
}

const LevelHistory::Ring& LevelHistory::ring(Trace trace) const noexcept
{
    switch (trace)
    {
        case Trace::reduction: return reduction;
        case Trace::envelope: return envelope;
        case Trace::input: break;
    }
    return input;
}

bool LevelHistory::isFlat() const noexcept
{
    return isFlat(input, mapping(Trace::input)) && isFlat(reduction, mapping(Trace::reduction)) &&
           isFlat(envelope, mapping(Trace::envelope));
}

bool LevelHistory::isFlat(const Ring& values, HeightMap map) noexcept
{
    // Heights are compared rather than stored values, so levels that differ but all clamp to the
    // same y still count as flat.
    const float first = map(values[0]);
    for (const float value : values)
        if (map(value) != first)
            return false;
    return true;
}

LevelHistory::HeightMap LevelHistory::mapping(Trace trace) noexcept
{
    return trace == Trace::reduction ? reductionY : levelY;
}

std::array<float, LevelHistory::drawnPoints> LevelHistory::traceY(Trace trace) const noexcept
{
    const auto& values = ring(trace);
    const auto map = mapping(trace);

    std::array<float, drawnPoints> ys {};
    for (std::size_t n = 0; n < ys.size(); ++n)
        ys[n] = map(values[(writeIndex + n) % length]);
    return ys;
}
