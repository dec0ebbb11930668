/*
 * Turns a TableRecord into the text of a semicolon-separated table. The record's texts go through
 * field, and the diameters, the lens radius and the result first through withComma; that order
 * matters, as field recognises numbers by their decimal comma.
 */
#include "practice/table_csv.h"

#include <algorithm>

#include "forms/Mainmodule.h"
#include "practice/texts.h"
#include "runtime/numtext.h"

namespace practice {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

std::string withComma(std::string text, char separator) {
    if (separator != ',') {
        // Every separator is replaced, as the result line holds two numbers: 511.66±0.22 becomes
        // 511,66±0,22.
        std::replace(text.begin(), text.end(), separator, ',');
    }
    return text;
}

std::string field(const std::string& text) {
    std::string out = text;
    const bool formula = !out.empty() && (out[0] == '=' || out[0] == '+' || out[0] == '-' ||
                                          out[0] == '@' || out[0] == '\t' || out[0] == '\r');
    // A negative number such as -0,5 stays as it is, while -x becomes '-x. The apostrophe goes in
    // before the quoting below, so it ends up inside the quotes.
    if (formula && !runtime::TryStrToFloat(out, ',')) {
        out.insert(out.begin(), '\'');
    }
    if (out.find_first_of(";\"\r\n") == std::string::npos) {
        return out;
    }
    std::string quoted = "\"";
    for (const char c : out) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string tableCsv(const TableRecord& record, char separator, forms::Language language) {
    namespace texts = forms::Form1::texts;
    std::string csv = kByteOrderMark;
    csv += layoutText(texts::practiceCsvHeadings, language);
    csv += kLineEnd;
    for (int r = 1; r <= 10; ++r) {
        // Cells are indexed by column, then row, both from 1; index 0 is not written.
        csv += runtime::IntToStr(r) + ";" + field(record.cells[1][r]) + ";" +
               field(record.cells[2][r]) + ";" + field(withComma(record.cells[3][r], separator)) +
               kLineEnd;
    }
    csv += kLineEnd;
    csv += layoutText(texts::practiceCsvLens, language) + ";" +
           field(withComma(record.lensText, separator)) + kLineEnd;
    csv += layoutText(texts::practiceCsvResult, language) + ";" +
           field(withComma(record.resultText, separator)) + kLineEnd;
    csv += layoutText(texts::practiceCsvVariant, language) + ";" + field(record.variantCode) +
           kLineEnd;
    return csv;
}

}  // namespace practice
