/*
 * Writes a window's empty caption and its frame hints directly to the window system, past Qt. The
 * two functions have three variants chosen at build time: Windows sets only the text, X11 replaces
 * window properties, and elsewhere both do nothing. On X11 each function first asks for the
 * connection and returns without effect when there is none.
 */
#include "ui/desktop/UntitledWindow.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(NEWTON_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace ui {

#if defined(Q_OS_WIN)

void clearWindowManagerTitle(QWidget* window) {
    // winId() would force a native window into being, so a widget that has none yet is turned away
    // first.
    if (!window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

void setFrameHints(QWidget*, CaptionButtons) {}

#elif defined(NEWTON_XCB) && QT_CONFIG(xcb)

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    // Waits for the server's answer, a round trip per name. The 0 lets the server create a name it
    // does not know yet, and a failed request gives XCB_ATOM_NONE. The reply is heap memory owned
    // by the caller, and free accepts null.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// The X server connection of a created top-level window, or null where there is none.
xcb_connection_t* createdWindowConnection(QWidget* window) {
    // A program built with xcb can still run on another platform plug-in, where winId() is no X11
    // window.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isWindow() ||
        !window->testAttribute(Qt::WA_WState_Created)) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

void clearWindowManagerTitle(QWidget* window) {
    xcb_connection_t* connection = createdWindowConnection(window);
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    // _NET_WM_NAME holds UTF-8 and WM_NAME is the older property; a window manager may read
    // either, so both are emptied. Length 0 in replace mode leaves the property present with an
    // empty value.
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    // xcb queues requests in a buffer; the flush sends them now instead of with some later output.
    xcb_flush(connection);
}

void setFrameHints(QWidget* window, CaptionButtons buttons) {
    xcb_connection_t* connection = createdWindowConnection(window);
    if (connection == nullptr) {
        return;
    }
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr std::uint32_t kFunctionsAndDecorations = 1 | 2;
    constexpr std::uint32_t kFunctionMove = 4, kFunctionClose = 32;
    constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;
    const bool closeBox = buttons == CaptionButtons::CloseBox;
    // With a close box the functions are 4 | 32 = 36 and the decorations 2 | 8 | 16 = 26; without
    // one they are 4 and 10. The flags value 3 marks both fields as filled in.
    const std::uint32_t hints[5] = {
        kFunctionsAndDecorations,
        kFunctionMove | (closeBox ? kFunctionClose : 0),
        kDecorBorder | kDecorTitle | (closeBox ? kDecorMenu : 0),
        0,
        0,
    };
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE) {
        return;
    }
    // The hints atom serves as both property name and type, and the data is five items of 32 bits.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), motif, motif, 32, 5, hints);
    xcb_flush(connection);
}

#else

void clearWindowManagerTitle(QWidget*) {}
void setFrameHints(QWidget*, CaptionButtons) {}

#endif

}  // namespace ui
