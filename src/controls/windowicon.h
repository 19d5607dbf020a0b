#pragma once

#include <QIcon>

// The window's icon in its three sizes, from pixels built into the program.
QIcon gameWindowIcon();

// Filled in by the build from the icon's PNG files.
struct WindowIconImage
{
    int width;
    int height;
    const quint32 *argb; // premultiplied
};
extern const WindowIconImage windowIconImages[];
extern const int windowIconImageCount;
