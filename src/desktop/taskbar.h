#pragma once

class QWidget;

namespace Taskbar {

// Keeps a window that is not yet shown out of the desktop's task bar and window lists:
// the game's dialogs belong to its main window, which stands there for them. Qt marks a
// dialog as a dialog of its main window, which some window managers (KWin, mutter) take
// as a reason to leave it out and others (IceWM, Fluxbox) do not; the hint every EWMH
// manager knows is _NET_WM_STATE_SKIP_TASKBAR, set on the window before it is mapped.
// Elsewhere (Wayland alone) the compositor decides, and nothing is done.
void leaveOut(QWidget *window);

}
