/*
 * Checks that SmoothedParameters moves each of its thirteen smoothed fields a thousandth of the
 * remaining way toward a ParameterSnapshot on every step, and that seed sets them outright. The
 * fields table pairs each field's member pointer on both types with its name, so every test loops
 * over the same list and names the field that failed.
 */
#include "SmoothedParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Field
{
    const char* name;
    // Applied with .* to a SmoothedParameters, while snapshot below reaches the matching field of
    // the target.
    double SmoothedParameters::*smoothed;
    double ParameterSnapshot::*snapshot;
};

const Field fields[] = {
    { "inputGainDb", &SmoothedParameters::inputGainDb, &ParameterSnapshot::inputGainDb },
    { "outputGainDb", &SmoothedParameters::outputGainDb, &ParameterSnapshot::outputGainDb },
    { "mix", &SmoothedParameters::mix, &ParameterSnapshot::mix },
    { "attack", &SmoothedParameters::attack, &ParameterSnapshot::attack },
    { "release", &SmoothedParameters::release, &ParameterSnapshot::release },
    { "kappa", &SmoothedParameters::kappa, &ParameterSnapshot::kappa },
    { "gamma", &SmoothedParameters::gamma, &ParameterSnapshot::gamma },
    { "lambda", &SmoothedParameters::lambda, &ParameterSnapshot::lambda },
    { "theta", &SmoothedParameters::theta, &ParameterSnapshot::theta },
    { "ceiling", &SmoothedParameters::ceiling, &ParameterSnapshot::ceiling },
    { "sideChainGainDb", &SmoothedParameters::sideChainGainDb, &ParameterSnapshot::sideChainGainDb },
    { "feedback", &SmoothedParameters::feedback, &ParameterSnapshot::feedback },
    { "stereoLink", &SmoothedParameters::stereoLink, &ParameterSnapshot::stereoLink },
};

// Every field a different target, so a value wired to the wrong field shows.
ParameterSnapshot distinctTargets()
{
    ParameterSnapshot s;
    // Targets run 1, 2, 3 and on in table order, so mix gets 3.
    double value = 1.0;
    for (const auto& f : fields)
    {
        s.*f.snapshot = value;
        value += 1.0;
    }
    return s;
}
} // namespace

TEST(SmoothedParameters, EachValueMovesAThousandthOfTheWayPerStep)
{
    const auto target = distinctTargets();
    SmoothedParameters smoothed;
    // From a start of 0, one step gives target times 0.001, so mix goes from 0 to 0.003.
    smoothed.step(target);
    for (const auto& f : fields)
        EXPECT_EQ(smoothed.*f.smoothed, (target.*f.snapshot - 0.0) * 0.001 + 0.0) << f.name;
}

TEST(SmoothedParameters, AfterNStepsTheRemainingDistanceIsPointNineNineNineToTheN)
{
    ParameterSnapshot target;
    for (const auto& f : fields)
        target.*f.snapshot = 1.0;
    SmoothedParameters smoothed;
    for (int n = 1; n <= 5000; ++n)
    {
        smoothed.step(target);
        // Only steps 1, 10, 1000 and 5000 are checked. At step 1000 the value is 1 minus 0.999 to
        // the 1000th, about 0.632, and the 1e-12 tolerance allows almost no rounding drift over
        // the steps.
        if (n != 1 && n != 10 && n != 1000 && n != 5000)
            continue;
        for (const auto& f : fields)
            EXPECT_NEAR(smoothed.*f.smoothed, 1.0 - std::pow(0.999, n), 1e-12) << f.name << " after " << n;
    }
}

TEST(SmoothedParameters, SeedJumpsToTheSnapshotWithoutAGlide)
{
    const auto target = distinctTargets();
    SmoothedParameters smoothed;
    smoothed.seed(target);
    for (const auto& f : fields)
        EXPECT_EQ(smoothed.*f.smoothed, target.*f.snapshot) << f.name;
    // A step toward the target it already holds leaves every field exact, since the remaining
    // distance is zero.
    smoothed.step(target);
    for (const auto& f : fields)
        EXPECT_EQ(smoothed.*f.smoothed, target.*f.snapshot) << f.name;
}
