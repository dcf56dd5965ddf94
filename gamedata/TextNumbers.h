#pragma once
// Lenient number conversion used by every text reader, and the printf-style
// formats used by every text writer. Both work in the C locale whatever the
// locale of the process, so a file written on one machine reads on any other.

#include <cstdint>
#include <string>
#include <string_view>

namespace zotel {

// Optional leading blanks, an optional sign and decimal digits, ending at the
// first other character; no digits gives 0. Values beyond 32 bits keep their
// low 32 bits, as the C library's atoi does on the platforms the game's tools ran on.
std::int32_t parseInt(std::string_view text);

// The longest prefix that forms a decimal floating-point number (optional
// leading blanks, sign, digits, fraction, exponent); none gives 0. Infinities,
// NaNs and hexadecimal forms are not numbers here.
double parseDouble(std::string_view text);

// parseDouble limited to the finite range of a 32-bit float.
float parseFloat(std::string_view text);

// "%i"
void appendInt(std::string& out, std::int64_t value);
// "%.Nf": fixed point with `decimals` digits after the point, rounded to nearest.
void appendFixed(std::string& out, double value, int decimals);

std::string formatInt(std::int64_t value);
std::string formatFixed(double value, int decimals);

// The same into a buffer with room for kMaxIntLength or kMaxFixedLength
// bytes (decimals up to 8); each returns the end of what it wrote.
constexpr std::size_t kMaxIntLength = 20;
constexpr std::size_t kMaxFixedLength = 400;
char* writeInt(char* out, std::int64_t value);
char* writeFixed(char* out, double value, int decimals);

} // namespace zotel
