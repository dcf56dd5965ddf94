/*
 * Decides, one character at a time, what each kind of validating edit field takes.
 * acceptedCharacter holds the rule for each kind, and it may swap a character for another.
 * filterInserted runs that rule over inserted text and reports whether anything was dropped.
 * refusedCharacterText gives the explanation for a refused character. Control characters pass for
 * every kind, and every kind refuses anything above 0xFF.
 */
#include "panels/FieldKinds.h"

namespace zotel {

namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Letters of Latin-1: A-Z, a-z and the accented letters (the multiplication
// and division signs are no letters).
bool isLatin1Letter(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return true;
    return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

} // namespace

std::string_view refusedCharacterText(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Unsigned:
        return "You can only type an unsigned number here.";
    case FieldKind::Signed:
        return "You can only type a signed number here.";
    case FieldKind::Float:
        return "You can only type a floating point number here.";
    case FieldKind::Identifier:
        // Breaks out to the shared return below, so every path of the switch returns a text.
        break;
    }
    return "You can only type an identifier here.\n\nOnly letters, numbers and the characters '_' and '.' are "
           "allowed.";
}

std::optional<char32_t> acceptedCharacter(FieldKind kind, char32_t c)
{
    // Control characters are the field's editing keys and pass unchanged for every kind.
    if (c < 32)
        return c;
    // Above 0xFF is refused for every kind, before the kind is checked.
    if (c > 0xFF)
        return std::nullopt;
    // Digits are accepted by every kind; the switch only adds what each kind allows beyond them.
    bool accepted = isDigit(c);
    switch (kind) {
    case FieldKind::Unsigned:
        break;
    case FieldKind::Signed:
        accepted = accepted || c == U'-';
        break;
    case FieldKind::Float:
        // The comma is swapped for a period before the test, so "1,5" enters as "1.5".
        if (c == U',')
            return U'.';
        accepted = accepted || c == U'-' || c == U'.';
        break;
    case FieldKind::Identifier:
        accepted = accepted || isLatin1Letter(c) || c == U'_' || c == U'.';
        break;
    }
    if (!accepted)
        return std::nullopt;
    return c;
}

std::u32string filterInserted(FieldKind kind, std::u32string_view text, bool* refused)
{
    std::u32string kept;
    kept.reserve(text.size());
    // Records whether any character was dropped, for the optional refused flag.
    bool any = false;
    for (char32_t c : text) {
        if (std::optional<char32_t> entered = acceptedCharacter(kind, c))
            kept.push_back(*entered);
        else
            any = true;
    }
    if (refused != nullptr)
        *refused = any;
    return kept;
}

} // namespace zotel
