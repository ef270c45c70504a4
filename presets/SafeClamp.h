#pragma once

// Brings a value read from a preset file into [lower, upper]. NaN and infinities carry no usable
// value at all, so they become the middle of the range rather than one of its ends.
double safeClamp(double value, double lower, double upper);
