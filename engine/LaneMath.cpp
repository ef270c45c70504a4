/*
 * Defines the lane copies of LaneMath.h's exp and log coefficients and reduction constants, each
 * read whole from memory by expLanes and logLanes.
 */
#include "LaneMath.h"

#include <cfloat>

namespace lane_math
{
namespace
{
template <std::size_t N> constexpr SplatTable<N> splatAll(const double (&values)[N]) noexcept
{
    SplatTable<N> table {};
    for (std::size_t i = 0; i < N; ++i)
        table.entry[i] = splat(values[i]);
    return table;
}
} // namespace

// splatAll keeps the lowest-degree-first order that polynomial expects.
const SplatTable<std::size(expQuotient)> expQuotientSplats = splatAll(expQuotient);
const SplatTable<std::size(logQuotient)> logQuotientSplats = splatAll(logQuotient);
const Splat invLn2Splat = splat(invLn2);
const Splat ln2HiSplat = splat(ln2Hi);
const Splat ln2LoSplat = splat(ln2Lo);
const Splat expFastLimitSplat = splat(expFastLimit);
const Splat smallestNormalSplat = splat(DBL_MIN);
const Splat largestDoubleSplat = splat(DBL_MAX);
} // namespace lane_math
