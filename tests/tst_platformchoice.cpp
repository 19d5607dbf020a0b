// Which windowing platform the game asks Qt for, from the environment and the command line
// it was started with: X through XWayland when a Wayland desktop offers both, otherwise
// whatever Qt or the player picks.
#include "desktop/platformchoice.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <array>
#include <optional>

// Checks which arguments PlatformChoice::Arguments hands on for a given environment and command
// line. Each row of commandLine_data sets three environment variables, the arguments given and the
// arguments expected; commandLine applies them, builds an argv, and compares what comes out. The
// variables belong to the whole process, so init saves them before a row and cleanup puts them
// back after it. A std::optional carries each value because a variable that is absent and one that
// is set but empty are separate cases; declaring it as a metatype lets it be a test data column.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// The order matters: m_saved holds the value of each variable at the same index, and its size must
// match this one.
const std::array<const char *, 3> variables{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// An empty optional removes the variable, while an optional holding an empty array leaves it set
// to nothing.
void setVariable(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

const std::optional<QByteArray> unset;
const QStringList chosen{QStringLiteral("-platform"), QStringLiteral("xcb;wayland")};

}

class TestPlatformChoice : public QObject
{
    Q_OBJECT

    std::array<std::optional<QByteArray>, 3> m_saved;

private slots:
    void init()
    {
        // qgetenv gives an empty array for an absent variable too, so without the separate check
        // cleanup would create variables that were not there before.
        for (std::size_t i = 0; i < variables.size(); ++i)
            m_saved[i] = qEnvironmentVariableIsSet(variables[i])
                ? std::optional<QByteArray>(qgetenv(variables[i])) : unset;
    }

    void cleanup()
    {
        for (std::size_t i = 0; i < variables.size(); ++i)
            setVariable(variables[i], m_saved[i]);
    }

    void commandLine_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("qpaPlatform");
        QTest::addColumn<std::optional<QByteArray>>("display");
        QTest::addColumn<std::optional<QByteArray>>("waylandDisplay");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");

        const QByteArray x(":0");
        const QByteArray wayland("wayland-0");
        const QStringList none;
        // "-platformtheme" only begins like "-platform", so it must not count as the player's
        // choice of platform.
        const QStringList own{QStringLiteral("--x"), QStringLiteral("-platformtheme"),
                              QStringLiteral("gtk3")};

        QTest::newRow("X alone") << unset << std::optional(x) << unset << own << own;
        QTest::newRow("Wayland alone") << unset << unset << std::optional(wayland) << own << own;
        QTest::newRow("nothing offered") << unset << unset << unset << none << none;
        QTest::newRow("both offered") << unset << std::optional(x) << std::optional(wayland)
                                      << none << chosen;
        // The added pair goes in front: "-platform", "xcb;wayland", "--x", "-platformtheme",
        // "gtk3".
        QTest::newRow("both offered, the player's arguments follow")
            << unset << std::optional(x) << std::optional(wayland) << own << chosen + own;
        QTest::newRow("an empty platform variable is no choice")
            << std::optional(QByteArray()) << std::optional(x) << std::optional(wayland)
            << none << chosen;
        QTest::newRow("an empty X display is none")
            << unset << std::optional(QByteArray()) << std::optional(wayland) << own << own;
        QTest::newRow("an empty Wayland display is none")
            << unset << std::optional(x) << std::optional(QByteArray()) << own << own;
        QTest::newRow("the player chose wayland")
            << std::optional(QByteArray("wayland")) << std::optional(x)
            << std::optional(wayland) << none << none;
        QTest::newRow("the player chose offscreen")
            << std::optional(QByteArray("offscreen")) << std::optional(x)
            << std::optional(wayland) << own << own;

        const QStringList single{QStringLiteral("-platform"), QStringLiteral("wayland")};
        // The option stands second and has two dashes, so looking at the first argument alone, or
        // for one dash alone, would miss it.
        const QStringList twoDashes{QStringLiteral("--x"), QStringLiteral("--platform"),
                                    QStringLiteral("wayland")};
        QTest::newRow("-platform on the command line")
            << unset << std::optional(x) << std::optional(wayland) << single << single;
        QTest::newRow("--platform after another argument")
            << unset << std::optional(x) << std::optional(wayland) << twoDashes << twoDashes;
        // Qt ignores a trailing "-platform" that names nothing.
        const QStringList dangling{QStringLiteral("-platform")};
        QTest::newRow("-platform naming nothing is no choice")
            << unset << std::optional(x) << std::optional(wayland) << dangling
            << chosen + dangling;
    }

    void commandLine()
    {
        QFETCH(std::optional<QByteArray>, qpaPlatform);
        QFETCH(std::optional<QByteArray>, display);
        QFETCH(std::optional<QByteArray>, waylandDisplay);
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        setVariable("QT_QPA_PLATFORM", qpaPlatform);
        setVariable("DISPLAY", display);
        setVariable("WAYLAND_DISPLAY", waylandDisplay);

        std::vector<QByteArray> storage{QByteArray("sdvigayka")};
        for (const QString &argument : given)
            storage.push_back(argument.toUtf8());
        std::vector<char *> argv;
        // argv points into the bytes held by storage, so the loop must take references; a pointer
        // into a copy would dangle after its turn.
        for (QByteArray &argument : storage)
            argv.push_back(argument.data());
        // The closing null is not counted: three given arguments make a count of 4 and five
        // entries in argv.
        argv.push_back(nullptr);

        PlatformChoice::Arguments arguments(static_cast<int>(storage.size()), argv.data());

        QCOMPARE(QByteArray(arguments.values()[0]), QByteArray("sdvigayka"));
        QStringList result;
        for (int i = 1; i < arguments.count(); ++i)
            result << QString::fromUtf8(arguments.values()[i]);
        QCOMPARE(result, expected);
        // The list handed on must end in a null as well, also when it has grown: with nothing
        // given and the pair added, the count is 3 and entry 3 is null.
        QCOMPARE(arguments.values()[arguments.count()], nullptr);
    }
};

// No application object is made, so no windowing platform is started from the variables the rows
// change.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
