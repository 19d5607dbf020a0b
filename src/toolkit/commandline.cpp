#include "toolkit/commandline.h"

#include "buildsettings.h"
#include "toolkit/datafolder.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <iterator>
#include <cstdio>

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
    "  -v, --version  показать версию и выйти\n";

bool parse(QCommandLineParser &parser, const QStringList &arguments)
{
    // One dash or two: Qt's own options such as -platform stay whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), help}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), version}));
    parser.addOption(QCommandLineOption(dataFolder));
    return parser.parse(arguments);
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
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("Сдвигайка %s\n", BuildSettings::version);
        return 0;
    }
    return refuseWrong(parser, own, parsed);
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
