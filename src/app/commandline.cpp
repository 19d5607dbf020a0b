#include "app/commandline.h"

#include "buildsettings.h"
#include "desktop/datafolder.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

const QString help = QStringLiteral("help");
const QString version = QStringLiteral("version");
const QString dataFolder = QStringLiteral("data-folder");

// Usage and error texts are the game's own, in Russian like the rest of it; the parser
// only reads the arguments.
const char helpText[] =
    "Использование: sdvigayka [--data-folder]\n"
    "Сдвигайка — пятнашки на время.\n"
    "\n"
    "Без параметров игра хранит таблицу рекордов best.pib и цвет плиток set.pib\n"
    "в текущей папке.\n"
    "\n"
    "  --data-folder  хранить их в папке данных игрока, $XDG_DATA_HOME/sdvigayka\n"
    "                 (обычно ~/.local/share/sdvigayka), и создать её при первом\n"
    "                 запуске; так игру запускает меню рабочего стола\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n"
    "\n"
    "В игре клавиша H (Р в русской раскладке) делает первый ход кратчайшего решения;\n"
    "игра, собранная с подсказкой, в рекорды не идёт.\n"
    "\n"
    "Код возврата: 0 — игра закончена; 1 — не удалось открыть дисплей или вывести\n"
    "справку или версию; 2 — неизвестный параметр или лишний аргумент.\n";

bool parse(QCommandLineParser &parser, const QStringList &arguments)
{
    // One dash or two: Qt's own options such as -platform stay whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), help}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), version}));
    parser.addOption(QCommandLineOption(dataFolder));
    return parser.parse(arguments);
}

// Standard output goes through its buffer: only the flush tells whether it got out. An
// answer the terminal never got is a failure, as in the GNU tools.
int flushedAnswer(const char *what)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    const int error = errno;
    // The system's words for the error in the player's language, where it has them.
    std::setlocale(LC_MESSAGES, "");
    std::fprintf(stderr, "sdvigayka: не удалось вывести %s: %s\n", what,
                 error ? std::strerror(error) : "ошибка записи");
    return 1;
}

// A message of Qt's held back while the application is made; the context keeps copies of
// its strings, which need not outlive the call.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
QList<HeldMessage> held;

// What Qt was told to find a display by: the platform the command line chose, and the
// variables as they are set.
QByteArray chosenPlatform;
QByteArray displayVariables()
{
    QByteArray set = chosenPlatform;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(name);
        if (value == nullptr || *value == '\0')
            continue;
        set += (set.isEmpty() ? "" : ", ") + QByteArray(name) + '=' + value;
    }
    return set;
}

QtMessageHandler outerHandler = nullptr;

// The messages held back go to the handler there was before, from here on directly.
void releaseHeld()
{
    qInstallMessageHandler(outerHandler);
    for (const HeldMessage &m : std::exchange(held, {})) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt's last word when no platform plugin could open its display.
    if (text.contains(QLatin1String("platform plugin"))) {
        const QByteArray set = displayVariables();
        if (set.isEmpty())
            std::fputs("sdvigayka: нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY\n", stderr);
        else
            std::fprintf(stderr, "sdvigayka: не удалось открыть дисплей (%s)\n", set.constData());
        std::_Exit(1);
    }
    // Any other fatal message is Qt's own, and ends the program as Qt ends it, after what
    // came before it.
    releaseHeld();
    qt_message_output(type, context, text);
}

void refuse(const QString &what)
{
    std::fprintf(stderr, "sdvigayka: %s\nСправка: sdvigayka --help\n", what.toUtf8().constData());
}

// An unknown option or a stray argument is refused with status 2.
std::optional<int> refuseWrong(QCommandLineParser &parser, const QStringList &arguments, bool parsed)
{
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // No option takes a value, so the parser's only other complaint is a value given to one.
            const auto given = std::find_if(arguments.begin(), arguments.end(), [](const QString &a) {
                return a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('='));
            });
            refuse(given == arguments.end() ? parser.errorText()
                                            : QStringLiteral("параметр «%1» не принимает значения").arg(given->section(QLatin1Char('='), 0, 0)));
        } else {
            // Named as the player spelt it, with one dash or two, without a value given to it.
            const QString &name = unknown.first();
            const auto spelt = std::find_if(arguments.begin() + 1, arguments.end(), [&](const QString &a) {
                const QString word = a.section(QLatin1Char('='), 0, 0);
                return word == QLatin1Char('-') + name || word == QStringLiteral("--") + name;
            });
            refuse(QStringLiteral("неизвестный параметр «%1»")
                       .arg(spelt != arguments.end() ? spelt->section(QLatin1Char('='), 0, 0) : QStringLiteral("--") + name));
        }
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        refuse(QStringLiteral("лишний аргумент «%1»").arg(parser.positionalArguments().first()));
        return 2;
    }
    return std::nullopt;
}

// The options Qt takes for itself when the application is made (QGuiApplication's and
// QApplication's, and the X11 platform's), with one dash or two, and whether a value
// follows. Before the application they are only stepped over; whatever Qt does not
// take after all is refused once the application is there.
struct QtOption
{
    const char *name;
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},      {"qwindowtitle", true},  {"session", true},
    {"display", true},       {"geometry", true},           {"name", true},          {"title", true},
    {"visual", true},        {"style", true},              {"stylesheet", true},    {"qmljsdebugger", true},
    {"reverse", false},      {"widgetcount", false},       {"nograb", false},       {"dograb", false},
    {"testability", false},
};

// The arguments without Qt's options: what the game itself is given.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QStringView word(argument);
        if (i == 0 || !word.startsWith(u'-')) {
            own << argument;
            continue;
        }
        word = word.sliced(word.startsWith(u"--") ? 2 : 1);
        const bool joined = word.contains(u'=');
        const QStringView name = joined ? word.left(word.indexOf(u'=')) : word;
        const auto qt = std::find_if(std::begin(qtOptions), std::end(qtOptions),
                                     [&](const QtOption &o) { return name == QLatin1String(o.name); });
        if (qt == std::end(qtOptions) || (joined && !qt->takesValue)) {
            own << argument;
            continue;
        }
        if (qt->takesValue && !joined)
            ++i;
    }
    return own;
}

}

std::optional<int> CommandLine::answerInTerminal(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QStringList own = withoutQtOptions(arguments);
    const bool parsed = parse(parser, own);
    if (parser.isSet(help)) {
        std::fputs(helpText, stdout);
        return flushedAnswer("справку");
    }
    if (parser.isSet(version)) {
        std::printf("Сдвигайка %s\n", BuildSettings::version);
        return flushedAnswer("версию");
    }
    return refuseWrong(parser, own, parsed);
}

CommandLine::DisplayWatch::DisplayWatch(int argc, char *argv[])
{
    chosenPlatform.clear();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            chosenPlatform = QByteArray(argv[i]) + ' ' + argv[i + 1];
    }
    held.clear();
    outerHandler = qInstallMessageHandler(holdMessage);
}

CommandLine::DisplayWatch::~DisplayWatch()
{
    releaseHeld();
}

std::optional<int> CommandLine::apply(const QStringList &arguments)
{
    QCommandLineParser parser;
    const bool parsed = parse(parser, arguments);
    if (const auto status = refuseWrong(parser, arguments, parsed))
        return status;
    if (parser.isSet(dataFolder))
        DataFolder::enter();
    return std::nullopt;
}
