#pragma once

#include <limits>

// Values of the "Black-Scholes" model that depend only on slowly moving inputs, kept with the
// input they were computed from (NaN: not yet), so that a settled input costs no power or
// exponential function. Recomputing from the same input gives the same bits, so the cache
// never changes a result.
struct BlackScholesCache
{
    // GARCH weights and variances, from Kappa.
    double kappa = std::numeric_limits<double>::quiet_NaN();
    double alpha = 0.0;
    double beta = 0.0;
    double omega = 0.0;
    double longRunVariance = 0.0;

    // Longest time to expiry in seconds, from Gamma.
    double gamma = std::numeric_limits<double>::quiet_NaN();
    double maximumExpiry = 0.0;

    // The envelope's per-sample coefficient, from its time constant in samples.
    double envelopeSamples = std::numeric_limits<double>::quiet_NaN();
    double envelopeCoefficient = 0.0;
};
