#include "practice/table_csv.h"

#include <algorithm>

#include "practice/ring_edges.h"
#include "runtime/numtext.h"

namespace practice {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

std::string withComma(std::string text, char separator) {
    if (separator != ',') {
        std::replace(text.begin(), text.end(), separator, ',');
    }
    return text;
}

std::string field(const std::string& text) {
    std::string out = text;
    const bool formula = !out.empty() && (out[0] == '=' || out[0] == '+' || out[0] == '-' ||
                                          out[0] == '@' || out[0] == '\t' || out[0] == '\r');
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
    const auto in = [language](const char* russian, const char* english) {
        return std::string(inLanguage(language, russian, english));
    };
    std::string csv = kByteOrderMark;
    csv += in("Кольцо;Левый край, мм;Правый край, мм;Диаметр, мм",
              "Ring;Left-hand edge, mm;Right-hand edge, mm;Diameter, mm");
    csv += kLineEnd;
    for (int r = 1; r <= 10; ++r) {
        csv += runtime::IntToStr(r) + ";" + field(record.cells[1][r]) + ";" +
               field(record.cells[2][r]) + ";" + field(withComma(record.cells[3][r], separator)) +
               kLineEnd;
    }
    csv += kLineEnd;
    csv += in("Радиус линзы (R), мм;", "Lens radius (R), mm;") +
           field(withComma(record.lensText, separator)) + kLineEnd;
    csv += in("Результат (λ);", "Result (λ);") + field(withComma(record.resultText, separator)) +
           kLineEnd;
    csv += in("Код варианта;", "Variant code;") + field(record.variantCode) + kLineEnd;
    return csv;
}

}  // namespace practice
