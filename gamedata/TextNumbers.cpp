#include "gamedata/TextNumbers.h"

#include <charconv>
#include <cfloat>
#include <cmath>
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

void appendInt(std::string& out, std::int64_t value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendFixed(std::string& out, double value, int decimals)
{
    if (!std::isfinite(value)) {
        // printf would write "inf" or "nan", which no reader takes back as
        // the same value; the nearest finite value keeps the file readable.
        value = std::isnan(value) ? 0.0 : (value > 0 ? FLT_MAX : -FLT_MAX);
    }
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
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
