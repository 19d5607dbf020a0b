#pragma once

#include <QProxyStyle>

// The application's own style, unchanged but for one thing: the menu bar's overflow
// button, which this window never shows, gets its icon only when it is first drawn.
// Making that icon at once reads an image file from Qt's resources, and reading an image
// file makes Qt look through and load every image format plugin installed, before the
// window is first painted.
class StartUpStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
