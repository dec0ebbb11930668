#include "window/field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "runtime/error.h"
#include "window/guard.h"

namespace window {
namespace {

// A paste keeps the first line, whichever break ends it; what the field cannot take any more
// is cut at a whole character.
TEST(FieldRulesTest, APasteKeepsItsFirstLineAndFitsTheRoomLeft) {
    const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 code units
    const std::tuple<std::string, int, std::string> cases[] = {
        {"26\n73", kFieldLengthLimit, "26"},
        {"176\r\nмм", kFieldLengthLimit, "176"},
        {"12\r34", kFieldLengthLimit, "12"},
        {"\n34", kFieldLengthLimit, ""},
        {"26 73", kFieldLengthLimit, "26 73"},
        {"абв\n", 2, "аб"},
        {"a" + smile + "b", 2, "a"},
        {"a" + smile + "b", 3, "a" + smile},
        {"27", 0, ""},
        {"27", -5, ""},
    };
    for (const auto& [clipboard, room, pasted] : cases) {
        EXPECT_EQ(pastedText(clipboard, room), pasted) << clipboard << " into room " << room;
    }
}

TEST(FieldRulesTest, AFieldHoldsAtMost32767CodeUnits) {
    EXPECT_EQ(fieldText(std::string(40000, '7')), std::string(32767, '7'));
    EXPECT_EQ(fieldText(std::string(32767, '7')), std::string(32767, '7'));
    // Cyrillic letters are one code unit in two bytes; a character beyond the basic plane is
    // two and is never split.
    std::string letters;
    for (int i = 0; i < 40000; ++i) {
        letters += "ж";
    }
    EXPECT_EQ(utf16Length(fieldText(letters)), 32767u);
    std::string smiles;
    for (int i = 0; i < 20000; ++i) {
        smiles += "\xF0\x9F\x98\x80";
    }
    const std::string cut = fieldText(smiles);
    EXPECT_EQ(utf16Length(cut), 32766u);
    EXPECT_EQ(cut.size() % 4, 0u);
}

TEST(FieldRulesTest, TheHundredthsTakeSignsAndDigitsOnly) {
    for (const char* taken : {"", "-", "+", "15", "-1", "+-7", "0123456789"}) {
        EXPECT_TRUE(hundredthsAccepts(taken)) << taken;
    }
    for (const char* refused : {" 1", "1a", "1,5", "0x1", "٣", "\n"}) {
        EXPECT_FALSE(hundredthsAccepts(refused)) << refused;
    }
}

// Whatever escapes a handler ends at the guard: the program's errors with their whole message,
// anything else with an empty one.
TEST(GuardTest, GivesTheMessageOfWhatEscapedAndNothingOtherwise) {
    EXPECT_EQ(guard([] {}), std::nullopt);
    EXPECT_EQ(guard([] { throw runtime::Error(std::string("'a\0b' is not", 12)); }),
              std::string("'a\0b' is not", 12));
    EXPECT_EQ(guard([] { throw 42; }), std::string());
    EXPECT_EQ(guard([] { throw std::bad_alloc(); }), std::string());
}

}  // namespace
}  // namespace window
