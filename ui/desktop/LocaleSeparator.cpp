/*
 * Finds the decimal separator as a single char and turns a Windows settings message into a Qt
 * event. Both lookups end in runtime::decimalSeparatorOf, which receives a character code. The
 * watcher stores no separator; it only sends the window a LocaleChange event.
 */
#include "ui/desktop/LocaleSeparator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include "runtime/shown_texts.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <cwchar>
#endif

namespace ui {

char separatorOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    // An empty symbol is passed on as 0, because front() requires a non-empty string.
    return runtime::decimalSeparatorOf(symbol.isEmpty() ? 0 : symbol.front().unicode());
}

char separatorFor(const QWidget& window) {
#ifdef Q_OS_WIN
    wchar_t symbol[8] = {};
    // A locale set on the window itself goes before the user's settings. A failed call or an empty
    // symbol falls through to the window's locale below.
    if (!window.testAttribute(Qt::WA_SetLocale) &&
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) > 0 &&
        symbol[0] != 0) {
        return runtime::decimalSeparatorOf(static_cast<std::uint32_t>(symbol[0]));
    }
#endif
    return separatorOf(window.locale());
}

RegionalSettingsWatcher::RegionalSettingsWatcher(QWidget* window) : window_(window) {
    // The application object must exist here and still exist when the destructor removes the
    // filter.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

RegionalSettingsWatcher::~RegionalSettingsWatcher() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool RegionalSettingsWatcher::nativeEventFilter(const QByteArray& eventType, void* message,
                                                qintptr* /*result*/) {
#ifdef Q_OS_WIN
    if (eventType == "windows_generic_MSG") {
        const MSG* msg = static_cast<const MSG*>(message);
        // Broadcast to every top-level window, it may arrive more than once: reading the
        // settings again is harmless.
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0) {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(window_, &change);
        }
    }
#else
    (void)eventType;
    (void)message;
#endif
    // False lets the message continue to Qt's own handling.
    return false;
}

}  // namespace ui
