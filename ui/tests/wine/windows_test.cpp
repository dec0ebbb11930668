// What only Windows can show, run under Wine by run.sh beside the unpacked program:
// - Windows' font database takes the typefaces compiled into the program (Wine also shows the
//   build machine's fonts to the program, so the windows' looks alone prove nothing);
// - the main window reads the decimal symbol of the user's regional settings again when
//   Windows announces changed regional settings (WM_SETTINGCHANGE with "intl", broadcast to
//   every top-level window), and not on other announcements. The symbol is changed inside
//   this process, with the call the Control Panel makes, because Wine keeps each process's
//   copy of the regional settings to itself; the settings are put back as they were;
// - the windows' styles: the main window a fixed frame with the window menu and its close box
//   alone, the notice a fixed frame without the window menu and so without any caption button;
// - the result's tooltip in the program's sans, dark, inside the window (ResultToolTip.h).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QTest>

#include "ui/Fonts.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/tests/ResultToolTip.h"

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

    void framesStyled_data() {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<quint32>("present");
        QTest::addColumn<quint32>("absent");
        constexpr quint32 kResizing = WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        QTest::newRow("main window") << false << quint32{WS_CAPTION | WS_SYSMENU} << kResizing;
        QTest::newRow("notice") << true << quint32{WS_CAPTION} << quint32{kResizing | WS_SYSMENU};
    }
    void framesStyled() {
        QFETCH(bool, notice);
        QFETCH(quint32, present);
        QFETCH(quint32, absent);
        TForm1 form;
        auto* box = new TForm2(&form);
        QWidget* window = notice ? static_cast<QWidget*>(box) : &form;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto style = static_cast<quint32>(
            GetWindowLongW(reinterpret_cast<HWND>(window->winId()), GWL_STYLE));
        const QString shown = QStringLiteral("style 0x%1").arg(style, 8, 16, QLatin1Char('0'));
        QVERIFY2((style & present) == present, qPrintable(shown));
        QVERIFY2((style & absent) == 0, qPrintable(shown));
    }

    void resultToolTipInsideTheWindow() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        checkResultToolTip(form, 30000);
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
