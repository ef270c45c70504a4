#pragma once

#include <vector>

// Shapes drawn on tiles, taken from the engine's own code so the art shows what the sound does.

// How one curve algorithm's envelope answers a level step: the rise after the level jumps up
// (attack) and the fall after it drops back (release), each normalised to 0..1 over its own
// time window and sampled at `points` evenly spaced instants.
struct StepTrace
{
    std::vector<float> attack;
    std::vector<float> release;
};

StepTrace traceAlgorithmStep(int algorithm, int points);

// The side-chain equaliser's magnitude response for a "Side Chain Mode", in dB, at `points`
// frequencies spaced evenly on a logarithmic axis from lowestHz to highestHz.
constexpr double responseLowestHz = 20.0;
constexpr double responseHighestHz = 20000.0;
std::vector<float> sideChainResponseDb(int mode, int points);
