/*
 * Implements LogArg's conversions between kinds and the formatter behind formatLogText.
 * formatLogText walks the pattern once, copying plain characters and, at each '%', reading flags,
 * width and precision into a FieldFormat before acting on the conversion letter. Each conversion
 * takes the next argument through the take lambda, turns it into text (signedText adds the sign,
 * hexText makes hex digits) and hands that text to appendPadded, which applies the field width.
 * Numbers are made with std::to_string and formatFixed, never with the C library's printf.
 */
#include "render/LogFormat.h"

#include "gamedata/TextNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zotel {

// Integers pass through and text gives 0. Reals are truncated toward zero, with NaN and the
// infinities giving 0; values beyond ±9.2e18 are clamped to the int64 limits, because casting a
// double outside that range is undefined. Example: 3.9 gives 3, -3.9 gives -3.
std::int64_t LogArg::integer() const
{
    if (kind_ == Kind::Integer)
        return integer_;
    if (kind_ == Kind::Real) {
        if (!std::isfinite(real_))
            return 0;
        if (real_ >= 9.2e18)
            return INT64_MAX;
        if (real_ <= -9.2e18)
            return INT64_MIN;
        return static_cast<std::int64_t>(real_);
    }
    return 0;
}

// Integers become doubles, which are exact up to 2^53; text gives 0.0.
double LogArg::real() const
{
    if (kind_ == Kind::Real)
        return real_;
    if (kind_ == Kind::Integer)
        return static_cast<double>(integer_);
    return 0.0;
}

namespace {

// The flags, width and precision of one conversion. A precision of -1 means none was given.
struct FieldFormat {
    bool leftAlign = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
};

// Pads `body` (which may start with a sign) to the field width.
void appendPadded(std::string& out, std::string_view body, const FieldFormat& field, bool numeric)
{
    // A width of 0 (none given) means no padding. A body as wide as the field or wider is written
    // whole and never cut.
    std::size_t width = field.width > 0 ? static_cast<std::size_t>(field.width) : 0;
    if (body.size() >= width) {
        out += body;
        return;
    }
    std::size_t pad = width - body.size();
    if (field.leftAlign) {
        out += body;
        out.append(pad, ' ');
    } else if (field.zero && numeric) {
        // Zero padding goes after a leading sign: body "-42" in width 6 gives "-00042". Text
        // passes numeric false, so '0' pads only numbers, and '-' wins over '0' because it is
        // tested first.
        std::size_t signLength = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        out += body.substr(0, signLength);
        out.append(pad, '0');
        out += body.substr(signLength);
    } else {
        out.append(pad, ' ');
        out += body;
    }
}

// A negative value always gets '-'. Otherwise '+' wins over ' ', as in printf.
std::string signedText(std::string digits, bool negative, const FieldFormat& field)
{
    if (negative)
        return "-" + digits;
    if (field.plus)
        return "+" + digits;
    if (field.space)
        return " " + digits;
    return digits;
}

// Digits are produced from the lowest nibble up, each inserted at the front; the do-while makes 0
// give "0". Example: 0x2A gives "a" and then "2a".
std::string hexText(std::uint64_t value, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

} // namespace

std::string formatLogText(std::string_view pattern, std::initializer_list<LogArg> args)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    const LogArg* next = args.begin();
    // Hands out the arguments in order and returns null once they run out, so surplus conversions
    // print nothing and surplus arguments are ignored.
    auto take = [&]() -> const LogArg* { return next != args.end() ? next++ : nullptr; };

    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // start keeps the position of the '%' so that an unfinished or unknown specification can
        // be copied as written.
        std::size_t start = i++;
        FieldFormat field;
        for (; i < pattern.size(); ++i) {
            char f = pattern[i];
            if (f == '-')
                field.leftAlign = true;
            else if (f == '+')
                field.plus = true;
            else if (f == ' ')
                field.space = true;
            else if (f == '0')
                field.zero = true;
            else
                break;
        }
        // Width is capped at 1000 and precision at 30, so a long run of digits cannot overflow int
        // or ask for a huge pad.
        for (; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i)
            field.width = std::min(field.width * 10 + (pattern[i] - '0'), 1000);
        // A '.' with no digits after it sets precision 0, as in printf: "%.f" passes precision 0
        // to formatFixed.
        if (i < pattern.size() && pattern[i] == '.') {
            field.precision = 0;
            for (++i; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i)
                field.precision = std::min(field.precision * 10 + (pattern[i] - '0'), 30);
        }
        // A pattern that ends inside a specification, such as "50%" or "%-5", is copied as it
        // stands from the '%' on.
        if (i >= pattern.size()) {
            out += pattern.substr(start);
            break;
        }
        char conversion = pattern[i++];
        switch (conversion) {
        case '%':
            out += '%';
            break;
        case 'i':
        case 'd': {
            const LogArg* arg = take();
            if (arg == nullptr)
                break;
            std::int64_t value = arg->integer();
            // The magnitude is computed in unsigned arithmetic so that INT64_MIN, whose negation
            // overflows int64, still prints: 0 - 2^63 wraps to 2^63.
            std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            appendPadded(out, signedText(std::to_string(magnitude), value < 0, field), field, true);
            break;
        }
        // %u, %x and %X keep only the low 32 bits, as for a 32-bit unsigned int: -1 prints as
        // 4294967295 or ffffffff.
        case 'u': {
            const LogArg* arg = take();
            if (arg != nullptr)
                appendPadded(out, std::to_string(static_cast<std::uint32_t>(arg->integer())), field, true);
            break;
        }
        case 'x':
        case 'X': {
            const LogArg* arg = take();
            if (arg != nullptr)
                appendPadded(out, hexText(static_cast<std::uint32_t>(arg->integer()), conversion == 'X'), field, true);
            break;
        }
        case 'f': {
            const LogArg* arg = take();
            if (arg == nullptr)
                break;
            double value = arg->real();
            if (!std::isfinite(value)) {
                // NaN and the infinities are written as words and padded as text, so '0' does not
                // fill them with zeros and '+' or ' ' is not added.
                appendPadded(out, std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"), field, false);
                break;
            }
            // The magnitude is formatted and the sign added separately. signbit makes -0.0 print
            // as "-0.000000". Precision defaults to 6.
            std::string digits = formatFixed(std::fabs(value), field.precision < 0 ? 6 : field.precision);
            appendPadded(out, signedText(digits, std::signbit(value), field), field, true);
            break;
        }
        case 's': {
            const LogArg* arg = take();
            if (arg == nullptr)
                break;
            std::string text;
            // An integer given to %s prints in full and a real with six decimals. A precision then
            // cuts the text to that many characters, as printf does for strings.
            if (arg->kind() == LogArg::Kind::Text)
                text = arg->text();
            else if (arg->kind() == LogArg::Kind::Integer)
                text = std::to_string(arg->integer());
            else
                text = formatFixed(arg->real(), 6);
            if (field.precision >= 0 && text.size() > static_cast<std::size_t>(field.precision))
                text.resize(static_cast<std::size_t>(field.precision));
            appendPadded(out, text, field, false);
            break;
        }
        default:
            // An unknown conversion is copied with its flags and width and uses no argument.
            out += pattern.substr(start, i - start);
            break;
        }
    }
    return out;
}

} // namespace zotel
