#pragma once

#include <juce_core/juce_core.h>

// Number reading for text that anyone may have written. The framework's own readers overflow an
// int on long exponents ("1e3098888888888") and on long digit runs, so no such text may reach them.

// The decimal number at the start of `text`, delimited as the framework's double reader delimits
// it: leading white space, an optional sign, "nan" or "inf" in any letter case, digits with one
// decimal point and an optional exponent. Reading stops at the first character that cannot
// continue the number; text that starts with no number reads 0. The value is the double nearest
// to the number's first 40 significant digits, and an exponent of any length gives infinity or
// zero instead of overflowing.
double readDecimalNumber(const juce::String& text);

// The integer at the start of `text` as C's atoi reads it (leading white space, an optional sign,
// then decimal digits), saturated to the int range instead of wrapping.
int readDecimalInteger(const juce::String& text);
