#pragma once

#include <array>
#include <string>

#include "forms/form.h"

namespace practice {

// What "Сохранить таблицу" writes: the table's texts as they stand, the lens radius, the result
// line and the variant code (empty without one).
struct TableRecord {
    std::array<std::array<std::string, 11>, 4> cells;  // (column, row) as in the table
    std::string lensText;
    std::string resultText;
    std::string variantCode;
};

// The table as a spreadsheet program in a Russian locale reads it: UTF-8 with a byte-order
// mark, ";" between fields, CRLF line ends, a header line naming the columns, one line per
// ring, then a blank line and one line each for the lens radius, the result and the code.
// Numbers carry the comma as their decimal separator: the readings always do, the diameters,
// the lens radius and the result are turned from the locale's `separator`. A field holding
// ";", a quote or a line break is quoted (quotes doubled); a field that is no number and
// begins as a formula does ("=", "+", "-", "@") gets a leading apostrophe, so that the
// spreadsheet shows it as text instead of running it.
std::string tableCsv(const TableRecord& record, char separator,
                     forms::Language language = forms::Language::Russian);

}  // namespace practice
