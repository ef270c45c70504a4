#pragma once

// The curve algorithms by the numbers the "Algorithm" parameter, presets and the preset file
// use. Numbers 8 to 14 are valid parameter values without an algorithm of their own.
struct AlgorithmInfo
{
    int number;
    const char* name;
};

constexpr AlgorithmInfo namedAlgorithms[] = {
    { 1, "Classic" }, { 2, "Log2" },   { 3, "Linear" }, { 4, "LinLog" },
    { 5, "LogLin" },  { 6, "Analog" }, { 7, "Chaos" },  { 15, "Black-Scholes" },
};

// The algorithm's name, or an empty text for a number without one.
constexpr const char* algorithmName(int number) noexcept
{
    for (const auto& algorithm : namedAlgorithms)
        if (algorithm.number == number)
            return algorithm.name;
    return "";
}
