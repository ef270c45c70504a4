#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

// How many doubles lie between a and b, counting across zero (+0 and -0 are 0 apart).
inline std::int64_t ulpsBetween(double a, double b)
{
    std::int64_t ia = 0, ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    if (ia < 0)
        ia = std::numeric_limits<std::int64_t>::min() - ia;
    if (ib < 0)
        ib = std::numeric_limits<std::int64_t>::min() - ib;
    return ia > ib ? ia - ib : ib - ia;
}
