#pragma once

// The curve algorithms by the numbers the "Algorithm" parameter, presets and the preset file
// use. Numbers 8 to 14 are valid parameter values without an algorithm of their own.
namespace Algorithm
{
enum : int
{
    classic = 1,
    log2 = 2,
    linear = 3,
    linLog = 4,
    logLin = 5,
    analog = 6,
    chaos = 7,
    blackScholes = 15,
};

// The range of the "Algorithm" parameter, one algorithm tile per number.
constexpr int first = classic;
constexpr int last = blackScholes;
constexpr int count = last - first + 1;
} // namespace Algorithm

struct AlgorithmInfo
{
    int number;
    const char* name;
};

constexpr AlgorithmInfo namedAlgorithms[] = {
    { Algorithm::classic, "Classic" }, { Algorithm::log2, "Log2" },
    { Algorithm::linear, "Linear" },   { Algorithm::linLog, "LinLog" },
    { Algorithm::logLin, "LogLin" },   { Algorithm::analog, "Analog" },
    { Algorithm::chaos, "Chaos" },     { Algorithm::blackScholes, "Black-Scholes" },
};

// The algorithm's name, or an empty text for a number without one.
constexpr const char* algorithmName(int number) noexcept
{
    for (const auto& algorithm : namedAlgorithms)
        if (algorithm.number == number)
            return algorithm.name;
    return "";
}
