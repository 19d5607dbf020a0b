#pragma once

#include <string>
#include <vector>

// A Wayland program cannot place its own windows, so on a Wayland desktop that also offers
// an X display (XWayland) the game asks Qt for X first: there the main window opens centred
// and every dialog at its fixed offset from it. Wayland stays as the fallback, and a
// platform the player chose, in the environment or on the command line, is left alone.
namespace PlatformChoice {

// The platform list to hand to Qt, or an empty string to leave the choice to Qt. A null
// pointer stands for an unset variable; Qt treats an empty one the same way.
std::string choose(const std::vector<std::string> &arguments, const char *qpaPlatform,
                   const char *display, const char *waylandDisplay);

// The command line as QApplication should get it: the program's own, with "-platform" and
// the choice inserted after the program's name when choose() makes one for this process's
// environment. Qt keeps the count and the array for the application's lifetime, so this
// object must outlive the QApplication built from it; Qt takes the inserted pair off again,
// so the application's arguments are the player's.
class Arguments
{
public:
    Arguments(int argc, char **argv);
    Arguments(const Arguments &) = delete;
    Arguments &operator=(const Arguments &) = delete;

    int &count() { return m_count; }
    char **values() { return m_values.data(); }

private:
    std::string m_flag = "-platform";
    std::string m_platform;
    std::vector<char *> m_values;
    int m_count = 0;
};

}
