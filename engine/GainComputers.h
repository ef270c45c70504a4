#pragma once

#include "ChannelState.h"
#include "GainComputerLanes.h"
#include "ModulatedDelay.h"
#include "SmoothedParameters.h"

// The gain computers. Each works on one channel's state for one sample, reads the detector
// sample and the attack/release coefficients the caller has stored there, and leaves
// envelopeDb, ratio, gainReductionDb and gain set. Double precision except the RMS smoother
// and the delay lines. "Classic" to "Analog" are written once, on lanes (GainComputerLanes.h),
// and run through the dispatch (GainComputerDispatch.h); "Chaos" and "Black-Scholes" run one
// channel at a time and are declared here, with the shared pieces in their one-channel form.

// Level of a magnitude in dB: -1000 for zero, capped at +60 dB, floored at -300 dB,
// and -300 dB for anything non-finite.
double levelOfMagnitude(double magnitude) noexcept;

// The static curve above the threshold: gainReductionDb and gain from envelopeDb and ratio.
void computeGainReduction(ChannelState& channel) noexcept;

// The shaping functions of "Log2": a^(3b) keeping the sign of a, and the attack and release
// step scales 1 / (h * gamma + 1) for h > 0 and 1 / (1 - h * lambda) for h < 0 (1 otherwise).
double signedPow3(double a, double b) noexcept;
double log2AttackScale(double h, double gamma) noexcept;
double log2ReleaseScale(double h, double lambda) noexcept;

// "Chaos": delayA and delayB are the channel's two modulated delay lines.
void computeGainChaos(ChannelState& channel, ModulatedDelay& delayA, ModulatedDelay& delayB,
                      const SmoothedParameters& p) noexcept;

// "Black-Scholes": volatility is the channel's smoothed volatility; rate the processing rate.
void computeGainBlackScholes(ChannelState& channel, double& volatility, const SmoothedParameters& p,
                             double rate) noexcept;
