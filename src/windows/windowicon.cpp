#include "windows/windowicon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The built-in pixels as an icon of three pixmaps, made afresh.
QIcon builtInIcon()
{
    QIcon icon;
    for (int i = 0; i < windowIconImageCount; ++i) {
        const WindowIconImage &row = windowIconImages[i];
        const QImage image(reinterpret_cast<const uchar *>(row.argb), row.width, row.height, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// The window keeps its icon for its whole life but asks it for pixels only when the
// window is made, to hand them to the window manager. So the icon keeps none: each
// question is answered by the three pixmaps made for it and dropped after.
class BuiltInIcon : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        builtInIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return builtInIcon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return builtInIcon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return builtInIcon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new BuiltInIcon; }
};
}

QIcon gameWindowIcon()
{
    return QIcon(new BuiltInIcon);
}
