#include "ui/LocaleSeparator.h"

#include <QLocale>

#include "platform/separator.h"

namespace ui {

char separatorOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    if (symbol.isEmpty() || symbol.front().unicode() > 0x7F) {
        return '.';
    }
    return static_cast<char>(symbol.front().unicode());
}

void readDecimalSeparator() {
    platform::setDecimalSeparator(separatorOf(QLocale::system()));
}

}  // namespace ui
