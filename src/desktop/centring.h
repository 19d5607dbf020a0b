#pragma once

#include <memory>

class QWidget;

namespace Centring {

// Places a top-level window that is not yet shown so that its whole frame, title bar
// and borders included, stands in the middle of its screen's free area. The frame is
// what the X window manager says it will put round the window, asked before the window
// is mapped, or, from a manager that knows it only later, as soon as it gives it; where no
// window manager answers (none runs, or Wayland places windows itself) the window alone
// is centred. What the placing asks the X server that needs no window is asked as the
// placer is made, right after the display is connected, and its answers are read when the
// window is placed: by then they have come.
class Placer
{
public:
    Placer();
    ~Placer();
    Placer(const Placer &) = delete;
    Placer &operator=(const Placer &) = delete;

    // Once: the window the program shows first.
    void centre(QWidget *window);

private:
    struct Asked;
    std::unique_ptr<Asked> m_asked;
};

}
