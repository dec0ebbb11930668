// The windows under a real window manager (openbox on a private X server; see
// under-window-manager.sh): the hints that fix both frames and their caption buttons, the
// notice's empty caption, and the notice staying above the main window that owns it.
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/tests/ResultToolTip.h"

namespace {

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(),
        xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

// A property's bytes, or nothing when the window does not have it.
std::optional<std::vector<char>> windowProperty(xcb_window_t window, const char* name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    std::optional<std::vector<char>> bytes;
    if (reply != nullptr && reply->type != XCB_ATOM_NONE) {
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        bytes.emplace(data, data + length);
    }
    std::free(reply);
    return bytes;
}

std::string text(const std::optional<std::vector<char>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

// How long a window may take to be mapped, framed and exposed, or a property to change: the
// waits end at the event itself, so the bound only matters on a machine too loaded to run the
// test at all.
constexpr int kEventTimeoutMs = 60000;

// Shows a window and waits until the window manager has mapped it and the toolkit drew it.
bool showExposed(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window, kEventTimeoutMs);
}

std::vector<xcb_window_t> windows(const std::optional<std::vector<char>>& bytes) {
    std::vector<xcb_window_t> ids;
    if (bytes) {
        ids.resize(bytes->size() / sizeof(xcb_window_t));
        std::memcpy(ids.data(), bytes->data(), ids.size() * sizeof(xcb_window_t));
    }
    return ids;
}

// Waits until the window manager has handled every request this program sent before: it
// takes them in order, and answers a request for the frame extents of a window of our own
// (never mapped) by writing them onto it. While openbox is still starting, a request can go
// unanswered (as can a window mapped then, which it never manages): so the request is sent
// again until the answer comes.
bool windowManagerCaughtUp() {
    xcb_connection_t* c = connection();
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    QDeadlineTimer deadline(kEventTimeoutMs);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        xcb_send_event(c, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c);
        answered = QTest::qWaitFor(
            [&] { return windowProperty(probe, "_NET_FRAME_EXTENTS").has_value(); }, 200);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

// One property of a window as xprop prints it (its name, "=" and the values), read from
// outside the program.
QString xprop(xcb_window_t id, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(kEventTimeoutMs)) {
        return QStringLiteral("(xprop did not finish)");
    }
    return QString::fromUtf8(xprop.readAllStandardOutput()).simplified();
}

}  // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The window manager announces itself on the root window once it runs.
        QTRY_VERIFY_WITH_TIMEOUT(windowProperty(root(), "_NET_SUPPORTING_WM_CHECK").has_value(),
                                 kEventTimeoutMs);
        // It announces itself early in its start: the windows come once it answers requests.
        QVERIFY(windowManagerCaughtUp());
    }
    void init() {
        form_ = std::make_unique<TForm1>();
        notice_ = new TForm2(form_.get());
        form_->setNoticeWindow(notice_);
        QVERIFY(showExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    // Each frame as the window manager is told it: the main window fixed in size with its
    // close box alone, the notice a dialog without any caption button. The functions and
    // decorations are Motif's bits: move 4, close 32; border 2, title 8, window menu 16.
    void framesHintedAsFixedWithTheirButtons_data() {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("size");
        QTest::newRow("main window")
            << false << QStringLiteral("= 0x3, 0x24, 0x1a, 0x0, 0x0")
            << QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")
            << QStringLiteral(
                   "program specified minimum size: 800 by 600 program specified "
                   "maximum size: 800 by 600");
        QTest::newRow("notice") << true << QStringLiteral("= 0x3, 0x4, 0xa, 0x0, 0x0")
                                << QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")
                                << QStringLiteral(
                                       "program specified minimum size: 360 by 145 "
                                       "program specified maximum size: 360 by 145");
    }
    void framesHintedAsFixedWithTheirButtons() {
        QFETCH(bool, notice);
        QFETCH(QString, motif);
        QFETCH(QString, type);
        QFETCH(QString, size);
        QWidget* window = form_.get();
        if (notice) {
            QVERIFY(showExposed(notice_));
            window = notice_;
        }
        const auto id = static_cast<xcb_window_t>(window->winId());
        QCOMPARE(xprop(id, "_MOTIF_WM_HINTS"),
                 QStringLiteral("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) ") + motif);
        // The first type named is the one meant; the toolkit names "normal" after it for window
        // managers that do not know the first.
        const QString types = xprop(id, "_NET_WM_WINDOW_TYPE");
        QVERIFY2(types.startsWith(QStringLiteral("_NET_WM_WINDOW_TYPE(ATOM) = ") + type),
                 qPrintable(types));
        QVERIFY2(xprop(id, "WM_NORMAL_HINTS").contains(size),
                 qPrintable(xprop(id, "WM_NORMAL_HINTS")));
        // What the window manager then allows, as it says itself. (Openbox still allows
        // minimising and closing, and draws all three caption buttons whatever the hints say.)
        QTRY_VERIFY_WITH_TIMEOUT(windowProperty(id, "_NET_WM_ALLOWED_ACTIONS").has_value(),
                                 kEventTimeoutMs);
        const QString allowed = xprop(id, "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(!allowed.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")), qPrintable(allowed));
        QVERIFY2(!allowed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")), qPrintable(allowed));
    }

    // The result's tooltip: the program's sans, dark text, wholly inside the window.
    void resultToolTipInsideTheWindow() { checkResultToolTip(*form_, kEventTimeoutMs); }

    // The toolkit alone names an untitled window after the program; the window manager shows
    // what the window's properties say.
    void noticeCaptionIsEmpty() {
        QVERIFY(showExposed(notice_));
        const auto id = static_cast<xcb_window_t>(notice_->winId());
        QTRY_VERIFY_WITH_TIMEOUT(windowProperty(id, "_NET_WM_VISIBLE_NAME").has_value(),
                                 kEventTimeoutMs);
        QCOMPARE(text(windowProperty(id, "_NET_WM_NAME")), std::string());
        QCOMPARE(text(windowProperty(id, "WM_NAME")), std::string());
        QCOMPARE(text(windowProperty(id, "_NET_WM_VISIBLE_NAME")), std::string());
        // Shown again after "OK", it is still untitled.
        QTest::mouseClick(notice_->Button1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!notice_->isVisible(), kEventTimeoutMs);
        QVERIFY(showExposed(notice_));
        QCOMPARE(text(windowProperty(id, "_NET_WM_NAME")), std::string());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Лабораторная работа №26"));
    }

    // Activating and raising the main window leaves the notice above it.
    void noticeStaysAboveTheMainWindow() {
        QVERIFY(showExposed(notice_));
        const auto formId = static_cast<xcb_window_t>(form_->winId());
        const auto noticeId = static_cast<xcb_window_t>(notice_->winId());
        const std::vector<xcb_window_t> owner =
            windows(windowProperty(noticeId, "WM_TRANSIENT_FOR"));
        QCOMPARE(owner.size(), std::size_t(1));
        QCOMPARE(owner[0], formId);
        form_->raise();
        form_->activateWindow();
        QVERIFY(windowManagerCaughtUp());
        const auto above = [&] {
            const std::vector<xcb_window_t> stacking =
                windows(windowProperty(root(), "_NET_CLIENT_LIST_STACKING"));
            const auto at = [&](xcb_window_t id) {
                return std::find(stacking.begin(), stacking.end(), id) - stacking.begin();
            };
            const auto count = static_cast<std::ptrdiff_t>(stacking.size());
            return at(formId) < count && at(noticeId) < count && at(noticeId) > at(formId);
        };
        QTRY_VERIFY(above());
    }

  private:
    std::unique_ptr<TForm1> form_;
    TForm2* notice_ = nullptr;
};

QTEST_MAIN(WindowManagerTest)

#include "window_manager_test.moc"
