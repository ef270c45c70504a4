#pragma once

#include <limits>

// A reproducible detector signal: noise in sections of every size (silence, -40 dB up to far
// above full scale) and, when asked, now and then a value no signal should carry.
struct NoisyDetector
{
    unsigned seed;
    int sectionLength = 4000;
    int nonFiniteEvery = 0; // 0: never
    int n = 0;

    double uniform()
    {
        seed = seed * 1664525u + 1013904223u;
        return (double) (seed >> 8) / 16777216.0;
    }

    double next()
    {
        const int i = n++;
        if (nonFiniteEvery > 0 && (i + 1) % nonFiniteEvery == 0)
        {
            constexpr double specials[] = { std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity() };
            return specials[(i / nonFiniteEvery) % 3];
        }
        const int section = (i / sectionLength) % 6;
        const double amplitude[] = { 0.0, 0.01, 0.5, 1.0, 8.0, 200.0 };
        return amplitude[section] * (2.0 * uniform() - 1.0);
    }
};
