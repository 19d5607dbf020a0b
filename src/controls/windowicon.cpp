#include "controls/windowicon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap pixmapOf(const WindowIconImage &row)
{
    return QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar *>(row.argb), row.width, row.height, QImage::Format_ARGB32_Premultiplied));
}

// The built-in pixels as an icon of three pixmaps, made afresh.
QIcon builtInIcon()
{
    QIcon icon;
    for (int i = 0; i < windowIconImageCount; ++i)
        icon.addPixmap(pixmapOf(windowIconImages[i]));
    return icon;
}

// The window keeps its icon for its whole life but asks it for pixels only when the
// window is made, to hand them to the window manager. So the icon keeps none. The window
// manager's questions, which sizes there are and each of them as it is, are answered
// straight from the built-in pixels; any other by an icon of the three made for it, which
// scales, shades and keeps its answers as icons do.
class BuiltInIcon : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        builtInIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (int i = 0; i < windowIconImageCount; ++i) {
                const WindowIconImage &row = windowIconImages[i];
                if (size == QSize(row.width, row.height))
                    return pixmapOf(row);
            }
        }
        return builtInIcon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return builtInIcon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // The pixels are the normal, off state's, as an icon of added pixmaps has them.
        QList<QSize> sizes;
        for (int i = 0; i < windowIconImageCount && mode == QIcon::Normal && state == QIcon::Off; ++i)
            sizes.append(QSize(windowIconImages[i].width, windowIconImages[i].height));
        return sizes;
    }
    QIconEngine *clone() const override { return new BuiltInIcon; }
};
}

QIcon gameWindowIcon()
{
    return QIcon(new BuiltInIcon);
}
