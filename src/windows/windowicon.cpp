#include "windows/windowicon.h"

#include <QImage>
#include <QPixmap>

QIcon gameWindowIcon()
{
    QIcon icon;
    for (int i = 0; i < windowIconImageCount; ++i) {
        const WindowIconImage &row = windowIconImages[i];
        const QImage image(reinterpret_cast<const uchar *>(row.argb), row.width, row.height, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
