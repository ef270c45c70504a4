#pragma once

// The eight meter values the processor publishes after every block, by slot: the input peak
// after "Input Gain", the output peak, the largest gain reduction in dB and the detector level
// at the block's end, each for the left and the right channel. Peaks are held for the first six
// only; the held detector-level slots stay 0.
namespace MeterSlot
{
enum : int
{
    inputPeakLeft = 0,
    inputPeakRight = 1,
    outputPeakLeft = 2,
    outputPeakRight = 3,
    gainReductionLeft = 4,
    gainReductionRight = 5,
    detectorLevelLeft = 6,
    detectorLevelRight = 7,
};

constexpr int count = 8;
constexpr int heldCount = 6;

// The slot of a quantity for channel 0 (left) or 1 (right).
constexpr int inputPeak(int channel) noexcept
{
    return inputPeakLeft + channel;
}
constexpr int outputPeak(int channel) noexcept
{
    return outputPeakLeft + channel;
}
constexpr int gainReduction(int channel) noexcept
{
    return gainReductionLeft + channel;
}
constexpr int detectorLevel(int channel) noexcept
{
    return detectorLevelLeft + channel;
}
} // namespace MeterSlot
