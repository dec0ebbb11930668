/*
 * Checks the text tableCsv builds from a TableRecord. One test compares a complete table byte for
 * byte, once with decimal commas and once with points in the calculated values; the other puts
 * awkward text into a single cell and searches the output for the row it should give.
 */
#include "practice/table_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testsupport/worked_exercise.h"

namespace practice {
namespace {

namespace worked = testsupport::worked;

// The readings are copied with their comma whatever the separator is; only the diameters and the
// result follow it, so the point record mixes both forms.
TableRecord workedTable(char separator) {
    TableRecord record;
    for (const worked::Edge& e : worked::kEdges) {
        record.cells[e.col()][e.row()] = e.reading;
    }
    for (int r = 1; r <= 10; ++r) {
        std::string d = worked::kDiameters[r - 1];
        std::replace(d.begin(), d.end(), ',', separator);
        record.cells[3][r] = d;
    }
    record.lensText = worked::kLensRadius;
    record.resultText = separator == ',' ? "511,66±0,22" : "511.66±0.22";
    record.variantCode = "A7";
    return record;
}

// The whole file of the worked exercise, the same under a comma and a point locale.
TEST(TableCsv, TheWorkedExercise) {
    const std::string expected =
        "\xEF\xBB\xBF"
        "Кольцо;Левый край, мм;Правый край, мм;Диаметр, мм\r\n"
        "1;25,78;26,44;0,66\r\n"
        "2;25,66;26,56;0,9\r\n"
        "3;25,57;26,66;1,09\r\n"
        "4;25,49;26,73;1,24\r\n"
        "5;25,43;26,79;1,36\r\n"
        "6;25,37;26,85;1,48\r\n"
        "7;25,31;26,91;1,6\r\n"
        "8;25,26;26,97;1,71\r\n"
        "9;25,21;27,01;1,8\r\n"
        "10;25,16;27,06;1,9\r\n"
        "\r\n"
        "Радиус линзы (R), мм;176\r\n"
        "Результат (λ);511,66±0,22\r\n"
        "Код варианта;A7\r\n";
    EXPECT_EQ(tableCsv(workedTable(','), ','), expected);
    EXPECT_EQ(tableCsv(workedTable('.'), '.'), expected);
}

// Whatever the student typed stays one field and stays text.
TEST(TableCsv, FieldsQuotedAndFormulasKeptAsText) {
    struct Case {
        const char* millimetres;
        const char* field;
    };
    // A semicolon or a quote makes the field quoted, with inner quotes doubled. A leading =, @ or
    // + gets an apostrophe unless the text is a plain signed number such as +1,99; the apostrophe
    // goes inside the quotes.
    const Case cases[] = {
        {"2;6,15", "\"2;6,15\""}, {"\"26,15", "\"\"\"26,15\""},
        {"=1+2,15", "'=1+2,15"},  {"@SUM(A1),15", "'@SUM(A1),15"},
        {"+x,15", "'+x,15"},      {"-1,99", "-1,99"},
        {"+1,99", "+1,99"},       {"=\"a;b\",15", "\"'=\"\"a;b\"\",15\""},
        {",15", ",15"},
    };
    for (const Case& c : cases) {
        TableRecord record;
        record.cells[2][10] = c.millimetres;
        const std::string csv = tableCsv(record, ',');
        // Only column 2 of row 10 is filled, so the left-hand reading before it and the diameter
        // after it are empty.
        const std::string line = "10;;" + std::string(c.field) + ";\r\n";
        EXPECT_NE(csv.find(line), std::string::npos) << c.millimetres << "\n" << csv;
    }
}

}  // namespace
}  // namespace practice
