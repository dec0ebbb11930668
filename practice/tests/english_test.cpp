// Practice mode's texts in English: the layout's English forms filled in, the English rule for
// "hundredth", the next step, the checks, the summary, the fit and the saved table.
#include <gtest/gtest.h>

#include <string>

#include "forms/Mainmodule.h"
#include "practice/exact_result.h"
#include "practice/ring_edges.h"
#include "practice/ring_fit.h"
#include "practice/table_csv.h"
#include "practice/texts.h"
#include "testsupport/worked_exercise.h"

namespace practice {
namespace {

constexpr forms::Language kEnglish = forms::Language::English;

// Places are filled by their number, not by their position: %2 stands first in the pattern and
// takes the second value. A percent sign without a digit after it is kept.
TEST(LayoutText, FillsItsNumberedPlaces) {
    const forms::Text pattern{{"%2 и %1 %", "%2 and %1 %"}};
    EXPECT_EQ(layoutText(pattern, forms::Language::Russian, {"a", "b"}), "b и a %");
    EXPECT_EQ(layoutText(pattern, kEnglish, {"a", "b"}), "b and a %");
    // A place without its value is left as it is, a value without its place is not shown.
    EXPECT_EQ(layoutText(pattern, kEnglish, {"a"}), "%2 and a %");
    EXPECT_EQ(layoutText(forms::Form1::texts::practiceTableFull, kEnglish, {"x"}),
              "The table is full");
}

TEST(EnglishTexts, NextStepAndChecks) {
    // A new cursor stands on column 2, row 10, the first cell to be recorded, as the second
    // expectation shows.
    measurement::RecordingCursor cursor;
    EXPECT_EQ(nextStepText(cursor, false, kEnglish), "Press “Begin”");
    EXPECT_EQ(nextStepText(cursor, true, kEnglish), "Next reading: the right edge of ring 10");
    cursor.RecCol = 1;
    cursor.RecRow = 3;
    EXPECT_EQ(nextStepText(cursor, true, kEnglish), "Next reading: the left edge of ring 3");
    // Column 1 is still set, so this is the cell below ring 10's left-hand edge, where the cursor
    // stands after the twentieth reading.
    cursor.RecRow = 11;
    EXPECT_EQ(nextStepText(cursor, true, kEnglish), "The table is full");

    // 27,12 is 2712 − 2691 = 21 hundredths off, which takes the plural in English but the singular
    // form in Russian. In x,91 the two digits after the comma are valid, but the part before it is
    // no integer, so no deviation is worked out.
    struct Case {
        const char* reading;
        const char* text;
    };
    // Ring 7's right-hand edge lies at 26,91 without shift; "hundredth" for 1 alone (the
    // Russian "сотая" also for 21, 31, …).
    const Case cases[] = {
        {"26,91", "The reading is on the edge of ring 7"},
        {"26,92", "Off the edge of ring 7: +1 hundredth of a mm"},
        {"26,90", "Off the edge of ring 7: -1 hundredth of a mm"},
        {"26,93", "Off the edge of ring 7: +2 hundredths of a mm"},
        {"27,12", "Off the edge of ring 7: +21 hundredths of a mm"},
        {"x,91", "The reading of ring 7 is not checked: the millimetres are not a whole number"},
    };
    for (const Case& c : cases) {
        // The empty braces are ring shifts of 0; with a shift the edge could lie elsewhere than at
        // 26,91.
        EXPECT_EQ(checkText({7, Side::Right}, c.reading, {}, kViewWidth, kEnglish), c.text)
            << c.reading;
    }
}

TEST(EnglishTexts, SummaryFitAndTable) {
    EXPECT_EQ(summaryText({}, "176", '.', 511.66, kViewWidth, kEnglish),
              "The exact readings would give 511.66 nm; your result differs by 0 %");
    EXPECT_EQ(summaryText({}, "176", ',', std::nullopt, kViewWidth, kEnglish),
              "The exact readings would give 511,66 nm; your result was not computed");
    // The message of the failed number conversion is passed on as it stands, in English under
    // either language.
    EXPECT_EQ(summaryText({}, "x", ',', 511.66, kViewWidth, kEnglish),
              "The exact readings give no result: 'x' is not a valid floating point value");

    std::array<std::string, 10> diameters;
    for (int k = 0; k < 10; ++k) {
        diameters[k] = testsupport::worked::kDiameters[k];
    }
    // Two separate calculations meet here: 496,45 is computed from the slope, while 511,66±0,22 is
    // the result line handed in and copied unchanged.
    const RingFit fit = fitRings(diameters, "176", ',');
    EXPECT_EQ(fitText(fit, "511,66±0,22", ',', kEnglish),
              "λ = slope / (4R) = 496,45 nm; the program's result: 511,66±0,22");

    TableRecord record;
    record.lensText = "176";
    record.resultText = "511.66±0.22";
    record.variantCode = "A7";
    // The ring cells are left empty and the text is searched for single pieces, so neither the
    // byte-order mark nor the ring lines take part.
    const std::string csv = tableCsv(record, '.', kEnglish);
    EXPECT_NE(csv.find("Ring;Left edge, mm;Right edge, mm;Diameter, mm\r\n"), std::string::npos);
    EXPECT_NE(csv.find("Lens radius (R), mm;176\r\n"), std::string::npos);
    EXPECT_NE(csv.find("Result (λ);"), std::string::npos);
    EXPECT_NE(csv.find("Variant code;A7\r\n"), std::string::npos);
}

}  // namespace
}  // namespace practice
