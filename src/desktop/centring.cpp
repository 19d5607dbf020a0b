#include "desktop/centring.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Asks for a property of 32-bit items.
xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    return xcb_get_property(c, 0, w, property, type, 0, 1024);
}

// The answer: the items, empty when the property is not there.
std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_get_property_cookie_t asked, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, asked, nullptr), &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

// The frame the window manager says it has put round the window (_NET_FRAME_EXTENTS:
// left, right, top, bottom); none while it has said nothing.
std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t w, xcb_atom_t extents)
{
    const auto v = cardinals(c, askProperty(c, w, extents, XCB_ATOM_CARDINAL), XCB_ATOM_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Puts the window inside the given frame so that the frame stands in the middle of the
// screen's free area. The window's own position is set: the toolkit passes it on as it
// is, whether or not it has learnt the frame yet. The window manager tells the frame in
// the screen's device pixels and the toolkit places in logical ones; at a scale other
// than 1 (QT_SCALE_FACTOR, Xft.dpi) adding the one to the other put the frame below the
// middle. So the middle is found in device pixels, where the player sees it, and the
// window's corner is turned into logical pixels once, to the nearest the scale allows.
QPoint place(QWidget *window, const QMargins &frame)
{
    const qreal scale = window->devicePixelRatioF();
    const QRect area = window->screen()->availableGeometry();
    const QPointF areaAt = QPointF(area.topLeft()) * scale;
    const QSizeF areaSize = QSizeF(area.size()) * scale;
    const QSizeF outer = (QSizeF(window->size()) * scale).grownBy(QMarginsF(frame));
    const QPointF frameAt(areaAt.x() + std::trunc((areaSize.width() - outer.width()) / 2),
                          areaAt.y() + std::trunc((areaSize.height() - outer.height()) / 2));
    const QPointF at = frameAt + QPointF(frame.left(), frame.top());
    const QPoint corner(qRound(at.x() / scale), qRound(at.y() / scale));
    window->setGeometry(QRect(corner, window->size()));
    return corner;
}

// The frame is not always known before the window is mapped: a window manager that draws
// its frames in a process of its own (mutter from version 44) answers the question with an
// empty frame, and one that does not take the question at all (KWin) gives the frame only
// as it maps the window. Nor is the first frame always the last: Fluxbox first gives a
// fixed-size window the grip of a window that can be resized, and takes it away once it
// has read the window's size hints. So the window is placed again when the manager first
// gives a frame that is not empty, however late, and again each time the frame changes
// after that as long as the window stands where it was put: once the player (or the
// manager) has moved it, it stays where it then stands whatever the frame does later. A manager that never gives a frame leaves
// the window where it was placed.
class FrameWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameWatch(QWidget *window, xcb_connection_t *c, xcb_atom_t extents, const QMargins &frame, QPoint placedAt)
        : QObject(window), m_window(window), m_connection(c), m_id(xcb_window_t(window->winId())), m_extents(extents),
          m_frame(frame), m_placedAt(placedAt)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window != m_id || notify->atom != m_extents)
            return false;
        const auto frame = frameExtents(m_connection, m_id, m_extents);
        if (frame && !frame->isNull() && *frame != m_frame) {
            // The first frame places the window wherever the manager put it meanwhile;
            // a later one only while it stands where it was put.
            const bool first = m_frame.isNull();
            m_frame = *frame;
            // Placed after the toolkit has taken in the same news, so that it knows the
            // frame too when it is asked where the window's frame stands.
            QTimer::singleShot(0, this, [this, first, f = *frame] {
                if (m_window && (first || m_window->geometry().topLeft() == m_placedAt))
                    m_placedAt = place(m_window, f);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    xcb_connection_t *m_connection;
    xcb_window_t m_id;
    xcb_atom_t m_extents;
    // The frame the window was last placed in, and where it was put.
    QMargins m_frame;
    QPoint m_placedAt;
};

// What the placing asks the X server that needs no window, asked as soon as the display is
// connected: the names of the three properties at once, read straight away (one wait while
// the X server has nothing else to do), then the root's list of what the window manager
// supports, read only when the window is placed: by then it has long come, answered while
// the window was being built.
struct XQuestion
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
    xcb_get_property_cookie_t supported{};
};

std::optional<XQuestion> askX()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    const xcb_screen_t *screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (!screen)
        return std::nullopt;
    const char *const names[] = {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"};
    xcb_intern_atom_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[3];
    for (int i = 0; i < 3; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return XQuestion{c, screen->root, atoms[0], atoms[1], askProperty(c, screen->root, atoms[2], XCB_ATOM_ATOM)};
}

// Whether the window manager takes the question for the frame: the answer to the question
// asked before.
bool offersFrameRequest(const XQuestion &x)
{
    const auto supported = cardinals(x.connection, x.supported, XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), x.request) != supported.end();
}

// Asks an EWMH window manager for the frame it will give the window
// (_NET_REQUEST_FRAME_EXTENTS: it writes _NET_FRAME_EXTENTS on the window before the window
// is mapped), places the window by it, and watches for the frame where the manager does not
// take the question or answers it with an empty frame. A window that nobody tells the frame
// of in advance is placed before it is made on the X server, where it is made in its place:
// placed after, it would be moved there, and the toolkit would then ask the X server four
// times where the window and its frame now stand, before the window's first paint.
void placeOnX(QWidget *window, const XQuestion &x)
{
    xcb_connection_t *c = x.connection;
    if (!offersFrameRequest(x)) {
        const QPoint at = place(window, {});
        new FrameWatch(window, c, x.extents, {}, at);
        return;
    }
    const xcb_window_t w = xcb_window_t(window->winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = x.request;
    xcb_send_event(c, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // The manager answers at once; one that does not is not waited for long, and its
    // frame is watched for like that of a manager that does not take the question.
    std::optional<QMargins> frame;
    QElapsedTimer waited;
    waited.start();
    while (!(frame = frameExtents(c, w, x.extents)) && waited.elapsed() < 300)
        QThread::msleep(2);
    const QMargins known = frame.value_or(QMargins());
    new FrameWatch(window, c, x.extents, known, place(window, known));
}

}

namespace Centring {

struct Placer::Asked
{
    std::optional<XQuestion> x;
};

Placer::Placer() : m_asked(new Asked{askX()}) {}

Placer::~Placer()
{
    // A program that ends before its window is placed leaves no answer waiting.
    if (m_asked->x)
        xcb_discard_reply(m_asked->x->connection, m_asked->x->supported.sequence);
}

void Placer::centre(QWidget *window)
{
    if (const std::optional<XQuestion> x = std::exchange(m_asked->x, std::nullopt))
        placeOnX(window, *x);
    else
        place(window, {});
}

}
