#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The level-history display's data: three rings of recent values of the left channel (input
// level, gain reduction, detector envelope), one entry per repaint, and where they are drawn.
// All in single precision, in the display's own pixels.
namespace LevelHistoryGeometry
{
constexpr float width = 544.0f;
constexpr float height = 208.0f;
constexpr float reductionTop = 24.0f; // no reduction hangs this far below the top edge
constexpr float floorDb = -60.0f;     // bottom edge of the level scale
constexpr float ceilingDb = 24.0f;    // top edge
constexpr float fullReductionDb = 24.0f;
constexpr float firstStep = 8.0f; // the oldest point stands alone at x = 0
constexpr float step = 4.0f;
constexpr float silenceFloor = 1.0e-6f;
} // namespace LevelHistoryGeometry

// The colours (ARGB) of the display, by what they show: a translucent cyan input area, a sky-blue
// reduction line, a lime envelope line, and a light line at the threshold.
namespace LevelHistoryColours
{
constexpr std::uint32_t input = 0x4c00ffff;
constexpr std::uint32_t reduction = 0xff87ceeb;
constexpr std::uint32_t envelope = 0xff00ff00;
constexpr std::uint32_t threshold = 0x99ffffff;
} // namespace LevelHistoryColours

// A linear level on the −60 to +24 dB scale, 0 to 1.
float normalisedLevel(float linear) noexcept;

// A reduction in dB over the full reduction of 24 dB, unclamped.
float normalisedReduction(float reductionDb) noexcept;

// Where a value is drawn: levels rise from the bottom edge, reductions hang from the reduction
// line. Every y stays within the display; a value that is not a number lies on the bottom edge.
float levelY(float normalised) noexcept;
float reductionY(float normalised) noexcept;

// The x of the n-th drawn point, oldest first.
constexpr float historyX(int n) noexcept
{
    return n == 0 ? 0.0f : LevelHistoryGeometry::step * (float) n + LevelHistoryGeometry::step;
}

// The normalised level of the gain computers' fixed threshold, −24 dB.
float thresholdLevel() noexcept;

class LevelHistory
{
public:
    static constexpr std::size_t length = 136;
    static constexpr int drawnPoints = 135; // the newest entry is not drawn

    enum class Trace
    {
        input,
        reduction,
        envelope,
    };

    // One entry of each ring, from a linear input peak, a reduction in dB and a linear envelope level.
    void append(float inputPeak, float reductionDb, float envelopeLevel) noexcept;

    // Stops a running history or starts a stopped one; either way every ring starts again from
    // zero, written on from where it was.
    void toggle() noexcept;

    bool isRunning() const noexcept { return running; }

    // Every entry of each ring lies at the same height: appending then only shifts flat lines,
    // and the drawn picture stays the same.
    bool isFlat() const noexcept;
    std::size_t getWriteIndex() const noexcept { return writeIndex; }
    float entry(Trace trace, std::size_t index) const noexcept { return ring(trace)[index % length]; }

    // The y of every drawn point of a trace, oldest first.
    std::array<float, drawnPoints> traceY(Trace trace) const noexcept;

    // How a trace's values are mapped to heights.
    using HeightMap = float (*)(float) noexcept;
    static HeightMap mapping(Trace trace) noexcept;

private:
    using Ring = std::array<float, length>;
    const Ring& ring(Trace trace) const noexcept;
    static bool isFlat(const Ring& values, HeightMap map) noexcept;

    Ring input {};
    Ring reduction {};
    Ring envelope {};
    std::size_t writeIndex = 0; // the next entry written, which is also the oldest
    bool running = true;
};

// The x of the newest drawn point: no trace reaches further right than this and half a stroke.
constexpr float lastHistoryX() noexcept
{
    return historyX(LevelHistory::drawnPoints - 1);
}
