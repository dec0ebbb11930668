/*
 * Pins down the exact strings made for error boxes, titles, decimal separators and tab-separated
 * rows. The tests call free functions with literal input and compare the whole result, so they
 * share no state and need no order. Where a table drives a test, the given text is streamed into
 * the failure to tell its rows apart.
 */
#include "runtime/shown_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace runtime {
namespace {

struct Case {
    const char* given;
    const char* expected;
};

TEST(ShownTextsTest, ErrorBoxTextAppendsAFullStopAfterACharacterAboveIt) {
    // The last character is compared with '.' (0x2E): '?' is 0x3F and gets a stop, while ')' at
    // 0x29 and the quote at 0x27 do not.
    const Case cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"Done?", "Done?."},
        {"x)", "x)"},
        {"End.", "End."},
        {"error 5", "error 5."},
        {"'abc'", "'abc'"},
        {"ошибка", "ошибка."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorBoxText(c.given), c.expected) << c.given;
    }
    // A message is kept whole, NUL bytes included.
    EXPECT_EQ(errorBoxText(std::string("'a\0b'", 5)), std::string("'a\0b'", 5));
    // The last character is the NUL, which sorts below '.', so no stop is added.
    EXPECT_EQ(errorBoxText(std::string("a\0", 2)), std::string("a\0", 2));
}

TEST(ShownTextsTest, ErrorBoxClipboardTextHasCaptionTextAndButtonBetweenDashedLines) {
    EXPECT_EQ(errorBoxClipboardText("newton-rings", "'abc' is not a valid integer value."),
              "---------------------------\n"
              "newton-rings\n"
              "---------------------------\n"
              "'abc' is not a valid integer value.\n"
              "---------------------------\n"
              "OK   \n"
              "---------------------------\n");
}

TEST(ShownTextsTest, TitleFromProgramPath) {
    // The directory goes first, then everything from the first dot, so "Lab.26.bin" gives "Lab"
    // and ".hidden" nothing; the first character stays and the rest turn lower case.
    const Case cases[] = {
        {"newton-rings", "newton-rings"},
        {"/usr/bin/Lab26.Exe", "Lab26"},
        {"NEWTON", "Newton"},
        {"/opt/Lab.26.bin", "Lab"},
        {"./newton", "newton"},
        {"/x/КОЛЬЦА", "Кольца"},
        {"/x/ЁЖ", "Ёж"},
        {"ÀÉÎ", "Àéî"},
        {"ΑΒΓ", "Αβγ"},
        {"/x/.hidden", ""},
        {"/site/newton-rings.wasm", "newton-rings"},
        {"", ""},
        {"dir/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titleFromProgramPath(c.given), c.expected) << c.given;
    }
    // Bytes of no valid character pass unchanged; they are not read as Latin-1 capitals.
    EXPECT_EQ(titleFromProgramPath("A\xC0\xC9Z"), "A\xC0\xC9z");
    EXPECT_EQ(titleFromProgramPath("AB\xD0"), "Ab\xD0");
}

TEST(ShownTextsTest, DecimalSeparatorIsTheSymbolsFirstCharacterWhenItIsAscii) {
    EXPECT_EQ(decimalSeparatorOf(u','), ',');
    EXPECT_EQ(decimalSeparatorOf(u'.'), '.');
    EXPECT_EQ(decimalSeparatorOf(0x066B), '.');  // Arabic decimal separator
    EXPECT_EQ(decimalSeparatorOf(0), '.');
}

TEST(ShownTextsTest, TabSeparatedRows) {
    EXPECT_EQ(tabSeparated({}), "");
    EXPECT_EQ(tabSeparated({{"a"}}), "a");
    // An empty cell still keeps its tab, and no newline follows the last row.
    EXPECT_EQ(tabSeparated({{"1", "", "26,73"}, {"2", "x", ""}}), "1\t\t26,73\n2\tx\t");
}

}  // namespace
}  // namespace runtime
