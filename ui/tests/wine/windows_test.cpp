// What only Windows can show, run under Wine by run.sh beside the unpacked program:
// - Windows' font database takes the typefaces compiled into the program (Wine also shows the
//   build machine's fonts to the program, so the windows' looks alone prove nothing);
// - the main window reads the decimal symbol of the user's regional settings again when
//   Windows announces changed regional settings (WM_SETTINGCHANGE with "intl", broadcast to
//   every top-level window), and not on other announcements. The symbol is changed inside
//   this process, with the call the Control Panel makes, because Wine keeps each process's
//   copy of the regional settings to itself; the settings are put back as they were.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QTest>

#include "ui/Fonts.h"
#include "ui/Mainmodule.h"

namespace {

QString decimalSymbol() {
    wchar_t symbol[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    return QString::fromWCharArray(symbol);
}

bool setDecimalSymbol(const QString& symbol) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL,
                          reinterpret_cast<const wchar_t*>(symbol.utf16())) != 0;
}

void announce(const wchar_t* area) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area),
                        SMTO_ABORTIFHUNG, 5000, &answer);
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void compiledInTypefacesRegister() {
        const QStringList expected{QStringLiteral("Lab26 Sans"), QStringLiteral("Lab26 Sans"),
                                   QStringLiteral("Lab26 Serif")};
        QCOMPARE(ui::registerFonts(), expected);
    }

    void readAgainWhenWindowsAnnouncesAChange() {
        const QString before = decimalSymbol();
        QVERIFY(before == u"," || before == u".");
        const QString other = before == u"," ? QStringLiteral(".") : QStringLiteral(",");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QChar(form.decimalSeparator()), before.front());

        QVERIFY(setDecimalSymbol(other));
        QCOMPARE(decimalSymbol(), other);
        announce(L"Environment");  // another part of the settings: nothing to read
        QCOMPARE(QChar(form.decimalSeparator()), before.front());
        announce(L"intl");
        QCOMPARE(QChar(form.decimalSeparator()), other.front());

        QVERIFY(setDecimalSymbol(before));
        announce(L"intl");
        QCOMPARE(QChar(form.decimalSeparator()), before.front());
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
