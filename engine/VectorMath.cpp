/*
 * Fills the two-lane constant tables that expLanes and logLanes load aligned, each built from its
 * scalar value in the header during static initialisation.
 */
#include "VectorMath.h"

namespace vector_math
{
namespace
{
// Copies each coefficient into both lanes, keeping the table's lowest-degree-first order.
template <std::size_t N> constexpr SplatTable<N> splatAll(const double (&values)[N]) noexcept
{
    SplatTable<N> table {};
    for (std::size_t i = 0; i < N; ++i)
        table.entry[i] = splat(values[i]);
    return table;
}
} // namespace

const SplatTable<std::size(expQuotient)> expQuotientSplats = splatAll(expQuotient);
const SplatTable<std::size(logQuotient)> logQuotientSplats = splatAll(logQuotient);
const Splat invLn2Splat = splat(invLn2);
const Splat ln2HiSplat = splat(ln2Hi);
const Splat ln2LoSplat = splat(ln2Lo);
const Splat oneSplat = splat(1.0);
const Splat twoSplat = splat(2.0);
const Splat halfSplat = splat(0.5);
} // namespace vector_math
