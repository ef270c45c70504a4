#pragma once

#include "DspMath.h"
#include "LaneConstants.h"
#include "LaneMath.h"

// The numeric rules of DspMath.h for lanes (Lanes.h): the same operations in the same
// order, each lane giving what the scalar function gives for it (up to where exp and log come
// from). Only lane types take these overloads.

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D decibelsToGain(D db) noexcept
{
    namespace k = lane_constants;
    const auto audible = !(db <= D::constant(k::silenceDb));
    if (!anyOf(audible))
        return D::broadcast(0.0);
    const D gain = exp(capPassingNan(db, D::constant(k::loudestDb)) * D::constant(k::nepersPerDecibel));
    return allOf(audible) ? gain : select(audible, gain, D::broadcast(0.0));
}

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D gainToDecibels(D x) noexcept
{
    return log(x) * D::constant(lane_constants::decibelsPerNeper);
}

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D hyperbolicTangent(D x) noexcept
{
    namespace k = lane_constants;
    const D z = abs(x);
    const auto far = z >= D::constant(k::tanhRationalLimit);
    D result = x;
    if (anyOf(far))
    {
        const D one = D::constant(k::one), two = D::constant(k::two);
        const D t = one - two / (exp(two * z) + one);
        result = select(far, select(x < D::broadcast(0.0), -t, t), result);
    }
    if (!allOf(far))
    {
        const D s = x * x;
        const D p = (D::constant(k::tanhP0) * s - D::constant(k::tanhP1)) * s - D::constant(k::tanhP2);
        const D q = ((s + D::constant(k::tanhQ0)) * s + D::constant(k::tanhQ1)) * s + D::constant(k::tanhQ2);
        const D near = x + x * s * (p / q);
        const auto keepX = far | (x == D::broadcast(0.0));
        result = select(keepX, result, near);
    }
    return result;
}
