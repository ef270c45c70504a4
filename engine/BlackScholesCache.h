#pragma once

#include <limits>

// Values of the "Black-Scholes" model that depend only on slowly moving parameters, kept with
// the parameter value they were computed from (NaN: not yet), so that a settled parameter
// costs no power function. Recomputing from the same value gives the same bits, so the cache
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
};
