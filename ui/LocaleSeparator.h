#pragma once

#include <QAbstractNativeEventFilter>

class QLocale;
class QWidget;

namespace ui {

// The decimal separator that a locale's numbers use: the first character of its decimal
// symbol. Our number texts hold one byte per separator, so a symbol outside ASCII (the Arabic
// "٫", for one) falls back to ".".
char separatorOf(const QLocale& locale);

// The separator of the user's regional settings as they are now. On Windows that is the
// decimal symbol the user chose (Control Panel, Region: LOCALE_SDECIMAL, asked afresh on every
// call); elsewhere that of the system locale, which follows LC_ALL, LC_NUMERIC and LANG.
char regionalSeparator();

// Reads the separator of the regional settings into platform::setDecimalSeparator; done at
// start-up and again whenever the regional settings change.
void readDecimalSeparator();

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
