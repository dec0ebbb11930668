#pragma once

class QLocale;

namespace ui {

// The decimal separator that a locale's numbers use: the first character of its decimal
// symbol. Our number texts hold one byte per separator, so a symbol outside ASCII (the Arabic
// "٫", for one) falls back to ".".
char separatorOf(const QLocale& locale);

}  // namespace ui
