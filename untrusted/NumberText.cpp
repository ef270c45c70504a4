#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// Digits kept of a mantissa. Seventeen decide a double; the rest can only matter for a value lying
// within a hair of a rounding boundary, and a fixed bound keeps the conversion buffer small.
constexpr int keptSignificantDigits = 40;

// Far beyond the exponent of any finite or subnormal double, yet far from overflowing an int.
constexpr long long exponentSaturation = 100000;

bool isDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiSpace(juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool startsWithWordIgnoringCase(juce::String::CharPointerType text, const char* word)
{
    for (; *word != 0; ++word, ++text)
        if (juce::CharacterFunctions::toLowerCase(*text) != static_cast<juce::juce_wchar>(*word))
            return false;

    return true;
}

long long saturatedAdd(long long a, long long b)
{
    return juce::jlimit(-exponentSaturation, exponentSaturation, a + b);
}

// A decimal number split into its significant digits (no leading zeros, at most
// keptSignificantDigits of them) and the power of ten that scales them as an integer.
struct DecimalParts
{
    std::string digits;
    long long exponent = 0;
};

void readMantissa(juce::String::CharPointerType& text, DecimalParts& parts)
{
    bool afterPoint = false;

    for (;; ++text)
    {
        const auto c = *text;

        if (c == '.' && !afterPoint)
        {
            afterPoint = true;
            continue;
        }

        if (!isDigit(c))
            return;

        const bool significant = c != '0' || !parts.digits.empty();

        if (significant && parts.digits.size() < static_cast<size_t>(keptSignificantDigits))
        {
            parts.digits.push_back(static_cast<char>(c));
            parts.exponent = saturatedAdd(parts.exponent, afterPoint ? -1 : 0);
        }
        else if (!afterPoint && !parts.digits.empty())
        {
            // An integer digit beyond those kept still scales the value.
            parts.exponent = saturatedAdd(parts.exponent, 1);
        }
        else if (afterPoint && parts.digits.empty())
        {
            // A leading zero after the point moves the first significant digit down.
            parts.exponent = saturatedAdd(parts.exponent, -1);
        }
    }
}

// "e" or "E", an optional sign and at least one digit; anything less is not an exponent, and the
// number ends before the "e".
long long readExponent(juce::String::CharPointerType text)
{
    if (*text != 'e' && *text != 'E')
        return 0;

    ++text;
    const bool negative = *text == '-';

    if (*text == '-' || *text == '+')
        ++text;

    long long value = 0;

    for (; isDigit(*text); ++text)
        value = std::min(exponentSaturation, value * 10 + (*text - '0'));

    return negative ? -value : value;
}

double toDouble(const DecimalParts& parts)
{
    if (parts.digits.empty())
        return 0.0;

    // Far outside the double range the digits cannot bring the value back into it.
    const auto magnitude = parts.exponent + static_cast<long long>(parts.digits.size());

    if (magnitude > std::numeric_limits<double>::max_exponent10 + 2)
        return std::numeric_limits<double>::infinity();

    if (magnitude < std::numeric_limits<double>::min_exponent10 - 20)
        return 0.0;

    const auto text = parts.digits + "e" + std::to_string(parts.exponent);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);

    if (result.ec == std::errc::result_out_of_range)
        return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;

    return value;
}
} // namespace

double readDecimalNumber(const juce::String& text)
{
    auto position = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *position == '-';

    if (*position == '-' || *position == '+')
        ++position;

    const double sign = negative ? -1.0 : 1.0;

    if (startsWithWordIgnoringCase(position, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    if (startsWithWordIgnoringCase(position, "inf"))
        return sign * std::numeric_limits<double>::infinity();

    DecimalParts parts;
    const auto mantissaStart = position;
    readMantissa(position, parts);

    // The mantissa must hold a digit: "." or "-" alone is no number.
    bool hasDigit = false;

    for (auto p = mantissaStart; p != position; ++p)
        hasDigit = hasDigit || isDigit(*p);

    if (!hasDigit)
        return 0.0;

    parts.exponent = saturatedAdd(parts.exponent, readExponent(position));
    return sign * toDouble(parts);
}

int readDecimalInteger(const juce::String& text)
{
    auto position = text.getCharPointer();

    while (isAsciiSpace(*position))
        ++position;

    const bool negative = *position == '-';

    if (*position == '-' || *position == '+')
        ++position;

    long long magnitude = 0;
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();

    for (; isDigit(*position); ++position)
        magnitude = std::min(limit, magnitude * 10 + (*position - '0'));

    return static_cast<int>(negative ? -magnitude : magnitude);
}
