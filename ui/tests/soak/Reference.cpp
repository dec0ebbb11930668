/*
 * Works out what the page must show from texts and numbers alone, with no results carried from
 * call to call. integerText() reads a field, readingInHundredths() joins two such values into a
 * position, and centreX() turns that into a place in the view; readingText() and recordingCell()
 * say what a reading writes into the table and where.
 */
#include "Reference.h"

namespace soak {

std::optional<std::int32_t> integerText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) {
        return std::nullopt;  // no digits at all
    }
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Testing after each digit keeps the product below 2^36, so the 64-bit magnitude cannot
        // overflow however long the text is.
        if (magnitude > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    if (base == 10) {
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (magnitude > limit) {
            return std::nullopt;
        }
        const std::int64_t value =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return static_cast<std::int32_t>(value);
    }
    // Hexadecimal digits fill the bits as they are and a minus negates modulo 2^32: -$1A is -26,
    // -$FFFFFFFF is 1.
    const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::int32_t readingInHundredths(std::int32_t millimetres, std::int32_t hundredths) {
    return static_cast<std::int32_t>(std::int64_t{millimetres} * 100 + hundredths);
}

std::int32_t centreX(std::int32_t position) {
    // Widened to 64 bits first, so only the final cast wraps. Position 2715 gives (175 - 191) * 2
    // = -32, left of the view.
    return static_cast<std::int32_t>((std::int64_t{175} - (std::int64_t{position} - 2524)) * 2);
}

QString readingText(const QString& millimetres, std::int32_t hundredths) {
    return millimetres + u',' + QStringLiteral("%1").arg(hundredths, 2, 10, QChar(u'0'));
}

Cell recordingCell(int n) {
    static const std::array<Cell, kReadingsPerMeasurement> order = [] {
        std::array<Cell, kReadingsPerMeasurement> cells{};
        for (int k = 0; k < 10; ++k) {
            cells[static_cast<std::size_t>(k)] = {2, 10 - k};      // right-hand edges, ring 10 to 1
            cells[static_cast<std::size_t>(10 + k)] = {1, 1 + k};  // left-hand edges, ring 1 to 10
        }
        return cells;
    }();
    // n must lie in 0 to 19; 0 gives (2,10), 9 gives (2,1) and 10 gives (1,1).
    return order[static_cast<std::size_t>(n)];
}

}  // namespace soak
