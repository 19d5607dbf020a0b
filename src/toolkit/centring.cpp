#include "toolkit/centring.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads a property of 32-bit items; empty when it is not there.
std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

// The frame an EWMH window manager will give the window (_NET_REQUEST_FRAME_EXTENTS:
// it writes _NET_FRAME_EXTENTS on the window before the window is mapped).
QMargins frameOnX(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t *c = x11->connection();
    const xcb_window_t w = xcb_window_t(window->winId());
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    bool offered = false;
    for (std::uint32_t a : cardinals(c, screen->root, supported, XCB_ATOM_ATOM))
        offered = offered || a == request;
    if (!offered)
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // The manager answers at once; one that does not is not waited for long.
    QElapsedTimer waited;
    waited.start();
    do {
        const auto v = cardinals(c, w, extents, XCB_ATOM_CARDINAL);
        if (v.size() == 4) // left, right, top, bottom
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        QThread::msleep(2);
    } while (waited.elapsed() < 300);
    return {};
}

}

namespace Centring {

void centreOnScreen(QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QMargins frame = frameOnX(window);
    const QSize outer = window->size().grownBy(frame);
    const QPoint frameAt(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    // The window inside its frame: a position the toolkit passes on as it is, whether or
    // not it has learnt the frame yet.
    window->setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), window->size()));
}

}
