#!/usr/bin/env python3
"""Prints the polynomial coefficients of engine/LaneMath.h (needs python3-mpmath).

exp: q(r) = (e^r - 1 - r) / r^2 on |r| <= 0.3466 (just over ln 2 / 2), degree 10.
log: R(z) / z with R(z) = 2 atanh(s) / s - 2 and z = s^2, on 0 <= z <= 0.02944 (s = f / (2 + f)
for 1 + f in [sqrt(1/2), sqrt(2)]), degree 6.
Both are Chebyshev fits in 60-digit arithmetic: within a whisker of the minimax polynomial, and
their error after rounding the coefficients to double lies far below half a unit in the last
place of the results.
"""
from mpmath import mp, mpf, chebyfit, expm1, atanh, sqrt

mp.dps = 60


def exp_quotient(r):
    return mpf(1) / 2 if abs(r) < mpf("1e-30") else (expm1(r) - r) / r**2


def log_quotient(z):
    if z < mpf("1e-40"):
        return mpf(2) / 3
    s = sqrt(z)
    return (2 * atanh(s) - 2 * s) / (s * z)


def show(name, poly):
    # chebyfit lists the highest degree first; Horner's scheme here starts from the lowest.
    print(f"{name}:")
    for c in reversed(poly):
        print(f"    {float(c)!r},")


show("exp", chebyfit(exp_quotient, [-mpf("0.3466"), mpf("0.3466")], 11))
show("log", chebyfit(log_quotient, [0, mpf("0.02944")], 7))
