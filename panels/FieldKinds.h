#pragma once
// The four kinds of validating edit fields: which characters each accepts,
// what a floating-point field makes of a comma, and the text of the balloon
// that tells the user why a character was refused.
//
// The level files are 8-bit text, so no kind accepts a character beyond
// Latin-1. Control characters (below 32) always pass: they are the field's
// editing keys, not text.

#include <optional>
#include <string>
#include <string_view>

namespace zotel {

enum class FieldKind { Unsigned, Signed, Float, Identifier };

inline constexpr std::string_view kRefusedCharacterTitle = "Unacceptable Character";

// The balloon text of a kind.
std::string_view refusedCharacterText(FieldKind kind);

// The character a field of `kind` enters for the typed `character`: the
// character itself, "." for a "," in a floating-point field, or none when
// the kind refuses it.
std::optional<char32_t> acceptedCharacter(FieldKind kind, char32_t character);

// What a field of `kind` enters for inserted text (typed, pasted or
// dropped): the accepted characters in order. `refused` is set when any
// character was left out.
std::u32string filterInserted(FieldKind kind, std::u32string_view text, bool* refused = nullptr);

} // namespace zotel
