#pragma once

class QWidget;

namespace Centring {

// Places a top-level window that is not yet shown so that its whole frame, title bar
// and borders included, stands in the middle of its screen's free area. The frame is
// what the X window manager says it will put round the window, asked before the window
// is mapped, or, from a manager that knows it only later, as soon as it gives it; where no
// window manager answers (none runs, or Wayland places windows itself) the window alone
// is centred.
void centreOnScreen(QWidget *window);

}
