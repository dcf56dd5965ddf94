#include "gamedata/TextNumbers.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace zotel {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number at `i` when it is plain digits with an optional fraction and at
// most 19 digits in all, the form every level file uses. Its digits make an
// integer below 2^53 and a power of ten a double holds exactly, so one
// division rounds correctly, exactly as a full conversion would. False for
// any other text, which then needs the full conversion.
bool parsePlainDecimal(std::string_view text, std::size_t i, double& value)
{
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t fraction = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++count)
        digits = digits * 10u + static_cast<std::uint64_t>(text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++count, ++fraction)
            digits = digits * 10u + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (count > 19 || (i < text.size() && (text[i] == 'e' || text[i] == 'E')))
        return false;
    if (digits > (std::uint64_t{1} << 53) || fraction >= std::size(kExactPowersOfTen))
        return false;
    value = static_cast<double>(digits) / kExactPowersOfTen[fraction];
    return true;
}

// Writes "%.Nf" of a value whose product with 10^decimals is exact in a
// double and below 2^63: a float (24 significant bits) with up to 8
// decimals (10^8 needs 27 bits). Rounding that product to the nearest
// integer, ties to even, is the rounding printf applies to the exact value.
// None for any other value.
char* writeFloatFixed(char* out, double value, int decimals)
{
    if (decimals < 0 || decimals > 8 || !(std::fabs(value) <= FLT_MAX)
        || static_cast<double>(static_cast<float>(value)) != value)
        return nullptr;
    const double scaled = std::fabs(value) * kExactPowersOfTen[decimals];
    if (!(scaled < 9.0e18))
        return nullptr;
    // Below 2^53 the integer part and the remainder are exact; above it every
    // double is an integer already.
    auto units = static_cast<std::uint64_t>(scaled);
    const double rest = scaled - static_cast<double>(units);
    if (rest > 0.5 || (rest == 0.5 && (units & 1u) != 0))
        ++units;
    char digits[32];
    char* end = digits + sizeof digits;
    char* p = end;
    for (int d = 0; d < decimals; ++d) {
        *--p = static_cast<char>('0' + units % 10u);
        units /= 10u;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + units % 10u);
        units /= 10u;
    } while (units != 0);
    // printf keeps the sign of a negative value that rounds to zero.
    if (std::signbit(value))
        *--p = '-';
    const auto length = static_cast<std::size_t>(end - p);
    std::memcpy(out, p, length);
    return out + length;
}

} // namespace

std::int32_t parseInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32, which keeps exactly the low 32
    // bits of a number of any length.
    std::uint32_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[i] - '0');
    std::uint32_t bits = negative ? (~magnitude + 1u) : magnitude;
    return static_cast<std::int32_t>(bits);
}

double parseDouble(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only a digit or a point followed by a digit starts a number; this keeps
    // "inf", "nan" and a lone "." out.
    if (i >= text.size())
        return 0.0;
    if (!isDigit(text[i]) && !(text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])))
        return 0.0;
    double value = 0.0;
    if (parsePlainDecimal(text, i, value))
        return negative ? -value : value;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large keeps its sign as an infinity, too small is zero.
        std::size_t mantissaEnd = i;
        while (mantissaEnd < text.size() && (isDigit(text[mantissaEnd]) || text[mantissaEnd] == '.'))
            ++mantissaEnd;
        bool tiny = false;
        if (mantissaEnd < text.size() && (text[mantissaEnd] == 'e' || text[mantissaEnd] == 'E'))
            tiny = mantissaEnd + 1 < text.size() && text[mantissaEnd + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

float parseFloat(std::string_view text)
{
    double value = parseDouble(text);
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

char* writeInt(char* out, std::int64_t value)
{
    return std::to_chars(out, out + kMaxIntLength, value).ptr;
}

char* writeFixed(char* out, double value, int decimals)
{
    if (!std::isfinite(value)) {
        // printf would write "inf" or "nan", which no reader takes back as
        // the same value; the nearest finite value keeps the file readable.
        value = std::isnan(value) ? 0.0 : (value > 0 ? FLT_MAX : -FLT_MAX);
    }
    if (char* end = writeFloatFixed(out, value, decimals))
        return end;
    return std::to_chars(out, out + kMaxFixedLength, value, std::chars_format::fixed, decimals).ptr;
}

void appendInt(std::string& out, std::int64_t value)
{
    char buffer[kMaxIntLength];
    out.append(buffer, writeInt(buffer, value));
}

void appendFixed(std::string& out, double value, int decimals)
{
    char buffer[kMaxFixedLength];
    out.append(buffer, writeFixed(buffer, value, decimals));
}

std::string formatInt(std::int64_t value)
{
    std::string out;
    appendInt(out, value);
    return out;
}

std::string formatFixed(double value, int decimals)
{
    std::string out;
    appendFixed(out, value, decimals);
    return out;
}

} // namespace zotel
