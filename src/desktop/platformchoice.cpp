/*
 * Decides which platform list Qt is given and builds the argument array that carries it. The
 * constructor feeds choose() the command line and three environment variables, then inserts the
 * flag and the answer unless it is empty.
 */
#include "desktop/platformchoice.h"

#include <cstdlib>

namespace PlatformChoice {

namespace {

bool isEmpty(const char *value)
{
    return value == nullptr || *value == '\0';
}

// Qt reads "-platform name" and "--platform name" anywhere after the program's name.
bool namesPlatform(const std::vector<std::string> &arguments)
{
    // Stops one short of the end, since the flag needs a value after it: {"game", "-platform"}
    // gives false.
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            return true;
    }
    return false;
}

}

std::string choose(const std::vector<std::string> &arguments, const char *qpaPlatform,
                   const char *display, const char *waylandDisplay)
{
    if (!isEmpty(qpaPlatform) || namesPlatform(arguments))
        return {};
    if (isEmpty(display) || isEmpty(waylandDisplay))
        return {};
    // Wayland after X: should the X display not answer, the game still opens.
    return "xcb;wayland";
}

Arguments::Arguments(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    m_platform = choose(arguments, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                        std::getenv("WAYLAND_DISPLAY"));
    for (int i = 0; i < argc; ++i) {
        m_values.push_back(argv[i]);
        if (i == 0 && !m_platform.empty()) {
            m_values.push_back(m_flag.data());
            m_values.push_back(m_platform.data());
        }
    }
    m_count = static_cast<int>(m_values.size());
    // Ends the array as argv does, but is left out of the count: two arguments plus the inserted
    // pair give a count of 4 and 5 entries.
    m_values.push_back(nullptr);
}

}
