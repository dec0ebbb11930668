/*
 * Reduces a locale's decimal symbol to one char; an empty symbol also gives ".".
 */
#include "ui/LocaleSeparator.h"

#include <QLocale>

namespace ui {

char separatorOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    if (symbol.isEmpty() || symbol.front().unicode() > 0x7F) {
        return '.';
    }
    return static_cast<char>(symbol.front().unicode());
}

}  // namespace ui
