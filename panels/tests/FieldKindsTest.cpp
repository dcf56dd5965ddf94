/*
 * Tests the per-kind character filter behind panel fields. The typed helper feeds keys one at a
 * time through acceptedCharacter, appends whatever character comes back, and counts the keys it
 * refuses. The table test checks the resulting text and refusal count for each field kind. A
 * second test checks filterInserted on pasted text and the refusal messages shown to the user.
 */
#include "panels/FieldKinds.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

// Types the characters one by one as a field would take them.
std::u32string typed(FieldKind kind, std::u32string_view keys, int* refusals)
{
    std::u32string text;
    *refusals = 0;
    // The text is built from the returned character, not the key, because the two can differ. In
    // the Float cases a typed comma comes back as a period.
    for (char32_t key : keys) {
        if (std::optional<char32_t> entered = acceptedCharacter(kind, key))
            text.push_back(*entered);
        else
            ++*refusals;
    }
    return text;
}

TEST(FieldKinds, EachKindEntersItsCharactersAndRefusesTheRest)
{
    struct Case {
        FieldKind kind;
        std::u32string keys;
        std::u32string text;
        int refusals;
    };
    // Each case gives the keys pressed, the text the field ends with and how many keys were
    // refused. For example, "12.5e3" as Float keeps five characters and refuses only the 'e'.
    const Case cases[] = {
        {FieldKind::Float, U"-1,5", U"-1.5", 0},
        {FieldKind::Float, U"12.5e3", U"12.53", 1},
        {FieldKind::Unsigned, U"4a2", U"42", 1},
        {FieldKind::Unsigned, U"-7", U"7", 1},
        {FieldKind::Signed, U"-31", U"-31", 0},
        {FieldKind::Signed, U"+3.", U"3", 2},
        {FieldKind::Identifier, U"MY-NAME", U"MYNAME", 1},
        {FieldKind::Identifier, U"MY_NAME.2", U"MY_NAME.2", 0},
        // Latin-1 letters are letters; anything beyond Latin-1 is refused.
        {FieldKind::Identifier, U"\u00C9T\u00C9", U"\u00C9T\u00C9", 0},
        {FieldKind::Identifier, U"A\u20ACB\u00D7", U"AB", 2},
        // Control characters are the field's keys and always pass.
        {FieldKind::Unsigned, U"1\b\t2", U"1\b\t2", 0},
    };
    for (const Case& c : cases) {
        int refusals = 0;
        EXPECT_EQ(typed(c.kind, c.keys, &refusals), c.text);
        EXPECT_EQ(refusals, c.refusals);
    }
}

TEST(FieldKinds, InsertedTextIsFilteredAsTyping)
{
    bool refused = false;
    // Pasted text is filtered key by key, as if typed. The comma becomes a period with no refusal,
    // while the space in "1 000" is dropped and sets the flag.
    EXPECT_EQ(filterInserted(FieldKind::Float, U"12,5", &refused), U"12.5");
    EXPECT_FALSE(refused);
    EXPECT_EQ(filterInserted(FieldKind::Unsigned, U"1 000", &refused), U"1000");
    EXPECT_TRUE(refused);
    EXPECT_EQ(refusedCharacterText(FieldKind::Unsigned), "You can only type an unsigned number here.");
    EXPECT_EQ(refusedCharacterText(FieldKind::Identifier),
              "You can only type an identifier here.\n\nOnly letters, numbers and the characters '_' and '.' are "
              "allowed.");
}

} // namespace
} // namespace zotel
