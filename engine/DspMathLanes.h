#pragma once

#include "ChannelLanes.h"
#include "DspMath.h"

// The numeric rules of DspMath.h for lanes (ChannelLanes.h): the same operations in the same
// order, each lane giving what the scalar function gives for it (up to where exp and log come
// from). Only lane types take these overloads.
template <typename D> using LanesOnly = typename D::Floats;

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D decibelsToGain(D db) noexcept
{
    const D silence = D::broadcast(-1000.0);
    const auto audible = !(db <= silence);
    if (!anyOf(audible))
        return D::broadcast(0.0);
    const D capped = select(db > D::broadcast(1000.0), D::broadcast(1000.0), db);
    return select(audible, exp(capped * D::broadcast(nepersPerDecibel)), D::broadcast(0.0));
}

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D gainToDecibels(D x) noexcept
{
    return log(x) * D::broadcast(decibelsPerNeper);
}

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D hyperbolicTangent(D x) noexcept
{
    const D z = abs(x);
    const auto far = z >= D::broadcast(0.625);
    D result = x;
    if (anyOf(far))
    {
        const D one = D::broadcast(1.0);
        const D t = one - D::broadcast(2.0) / (exp(D::broadcast(2.0) * z) + one);
        result = select(far, select(x < D::broadcast(0.0), -t, t), result);
    }
    if (!allOf(far))
    {
        const D s = x * x;
        const D p = (D::broadcast(-9.64399179425052238628e-1) * s - D::broadcast(9.92877231001918586564e1)) * s -
                    D::broadcast(1.61468768441708447952e3);
        const D q = ((s + D::broadcast(1.12811678491632931402e2)) * s + D::broadcast(2.23548839060100448583e3)) * s +
                    D::broadcast(4.84406305325125486048e3);
        const D near = x + x * s * (p / q);
        const auto keepX = far | (x == D::broadcast(0.0));
        result = select(keepX, result, near);
    }
    return result;
}
