#pragma once

#include <QAbstractNativeEventFilter>

class QLocale;
class QWidget;

namespace ui {

// The decimal separator that a locale's numbers use: the first character of its decimal
// symbol. Our number texts hold one byte per separator, so a symbol outside ASCII (the Arabic
// "٫", for one) falls back to ".".
char separatorOf(const QLocale& locale);

// The separator for a window: that of its locale. A window that follows the system locale
// (nothing set its own) takes on Windows the decimal symbol of the user's regional settings
// as they are now (LOCALE_SDECIMAL of the user's format, asked afresh on every call: Qt's
// system locale keeps the format it started with); elsewhere the system locale follows
// LC_ALL, LC_NUMERIC and LANG.
char separatorFor(const QWidget& window);

// Windows announces changed regional settings to every top-level window (WM_SETTINGCHANGE
// with "intl"), and Qt passes the announcement on to nobody: this filter, while it lives,
// turns it into a locale change event for `window`. Other platforms announce nothing, and
// there it does nothing.
class RegionalSettingsWatcher final : public QAbstractNativeEventFilter {
  public:
    explicit RegionalSettingsWatcher(QWidget* window);
    ~RegionalSettingsWatcher() override;
    RegionalSettingsWatcher(const RegionalSettingsWatcher&) = delete;
    RegionalSettingsWatcher& operator=(const RegionalSettingsWatcher&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QWidget* window_;
};

}  // namespace ui
