#include "SmoothedParameters.h"

void SmoothedParameters::seed(const ParameterSnapshot& snapshot) noexcept
{
    for (const auto& field : smoothedFields)
        this->*field.value = snapshot.*field.target;
}

bool SmoothedParameters::sameTargets(const ParameterSnapshot& a, const ParameterSnapshot& b) noexcept
{
    // Compared with == so that a NaN target never counts as the same.
    for (const auto& field : smoothedFields)
        if (!(a.*field.target == b.*field.target))
            return false;
    return true;
}
