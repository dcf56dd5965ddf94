#pragma once
// printf-style formatting of the framework's log lines in the C locale.
//
// The log texts are kept in their printf form ("Created %.2f MB texture.\n")
// so that each line reads as it is written to the file. Qt applications run
// with the user's locale, under which the C library would print "1,50"; this
// formatter always prints "1.50".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace zotel {

// One argument of formatLogText: an integer, a floating-point number or text.
class LogArg {
public:
    enum class Kind { Integer, Real, Text };

    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    LogArg(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value))
    {
    }
    LogArg(double value) : kind_(Kind::Real), real_(value) {}
    LogArg(const char* text) : kind_(Kind::Text), text_(text != nullptr ? text : "") {}
    LogArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    LogArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

    Kind kind() const { return kind_; }
    std::int64_t integer() const;
    double real() const;
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    std::string_view text_;
};

// Formats `pattern` with the conversions %s, %i, %d, %u, %x, %X, %f and %%,
// with the flags '-', '+', ' ' and '0', a field width and a precision.
// Arguments are taken in order; a missing argument prints nothing, and an
// argument of another kind is converted (an integer for %f, a number for %s).
// Unknown conversions are copied as they are.
std::string formatLogText(std::string_view pattern, std::initializer_list<LogArg> args = {});

} // namespace zotel
