// The player's data folder that the desktop menu starts the game in: made on the first
// start, used as it is when already there, and the current folder kept, with one message,
// when it cannot be made. And the options that lead there.
#include "records/loadrecords.h"
#include "support/testsupport.h"
#include "app/commandline.h"
#include "desktop/datafolder.h"
#include "support/fakeplatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <QProcess>
#include <QStandardPaths>

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace {

// Written into best.pib by enter() for the "already there" row and compared afterwards byte for
// byte, so even a change to the uneven spaces or the CRLF endings fails that row.
const QByteArray someRecords = "Vasya, 12\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nOwl, 251\r\n";

// Puts a regular file where a folder is wanted.
void makeFile(const QString &path)
{
    // QFile::open creates a file but not the folders above it. For "@/data/sdvigayka" the missing
    // "@/data" is made here; for "@/file" the parent is the root, and mkpath succeeds on a folder
    // that is already there.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text is flushed when the QFile goes out of scope. enter() reads it back to show that the
    // failed attempt left the file as it was.
    file.write("not a folder");
}

}

// Runs the code under test against environment variables and folders that belong to the test.
// QTest calls init() before and cleanup() after each data row, and pairs a slot with the table of
// the same name plus "_data". The slots therefore change HOME, XDG_DATA_HOME and the current
// folder freely, and then check the resulting path, the current folder and the messages collected
// by the fake platform.
class DataFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enter_data();
    void enter();
    void options_data();
    void options();
    void answeredInTerminal_data();
    void answeredInTerminal();
    void withoutHome_data();
    void withoutHome();
    void noHomeAnywhere();

private:
    // Usable between init() and cleanup() alone, since it dereferences an optional that is empty
    // outside them.
    QString root() const { return m_root->path(); }
    // An optional, so that init() can build a new folder for each row and cleanup() can delete it
    // with its contents by a reset.
    std::optional<QTemporaryDir> m_root;
    std::optional<TestSupport::FreshStart> m_start;
    QByteArray m_home;
    QByteArray m_xdg;
    // qgetenv returns an empty array both for an unset variable and for an empty one, so m_xdg
    // alone could not tell cleanup() which state to restore.
    bool m_xdgWasSet = false;
};

void DataFolderTest::init()
{
    m_home = qgetenv("HOME");
    m_xdgWasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_xdg = qgetenv("XDG_DATA_HOME");
    m_root.emplace();
    QVERIFY(m_root->isValid());
    // The home is left without .local/share, so the rows that fall back to it also require the
    // missing levels to be made.
    QVERIFY(QDir(root()).mkdir(QStringLiteral("home")));
    qputenv("HOME", (root() + QStringLiteral("/home")).toLocal8Bit());
    // A value inherited from the caller's session would defeat the "-" rows, which rely on the
    // variable being absent and do not remove it themselves.
    qunsetenv("XDG_DATA_HOME");
    m_start.emplace();
}

// Undoes init() in reverse order, and also runs after a failed or skipped row, so a changed
// environment does not leak into the next one.
void DataFolderTest::cleanup()
{
    m_start.reset();
    m_root.reset();
    qputenv("HOME", m_home);
    if (m_xdgWasSet)
        qputenv("XDG_DATA_HOME", m_xdg);
    else
        qunsetenv("XDG_DATA_HOME");
}

// "@" in the columns stands for a fresh folder of the test's own; "-" for an unset variable.
void DataFolderTest::enter_data()
{
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("fileAt");     // a regular file placed beforehand, if any
    QTest::addColumn<bool>("folderThere");   // the folder exists beforehand, with a best.pib
    QTest::addColumn<QString>("folder");     // where the game keeps its files afterwards
    QTest::addColumn<bool>("entered");

    QTest::newRow("made under XDG_DATA_HOME")
        << "@/data" << "" << false << "@/data/sdvigayka" << true;
    QTest::newRow("made under a missing XDG_DATA_HOME two levels deep")
        << "@/a/b" << "" << false << "@/a/b/sdvigayka" << true;
    QTest::newRow("made in ~/.local/share when XDG_DATA_HOME is unset")
        << "-" << "" << false << "@/home/.local/share/sdvigayka" << true;
    QTest::newRow("empty XDG_DATA_HOME counts as unset")
        << "" << "" << false << "@/home/.local/share/sdvigayka" << true;
    // "data" has no "@" and so reaches the variable unchanged. Were it resolved against the
    // current folder, files would appear there, which enter() rules out by requiring the start
    // folder to stay empty.
    QTest::newRow("relative XDG_DATA_HOME is ignored")
        << "data" << "" << false << "@/home/.local/share/sdvigayka" << true;
    QTest::newRow("already there")
        << "@/data" << "" << true << "@/data/sdvigayka" << true;
    // The path would have to run through a regular file, so no level below "@/file" can be
    // created.
    QTest::newRow("cannot be made: XDG_DATA_HOME under a regular file")
        << "@/file/share" << "@/file" << false << "." << false;
    // Here the parent folder exists and the last name itself is taken, so an existence test alone
    // would wrongly accept it.
    QTest::newRow("cannot be made: a regular file in its place")
        << "@/data" << "@/data/sdvigayka" << false << "." << false;
}

void DataFolderTest::enter()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, fileAt);
    QFETCH(bool, folderThere);
    QFETCH(QString, folder);
    QFETCH(bool, entered);
    const QString start = m_start->cwd.path();
    xdgDataHome.replace(QLatin1Char('@'), root());
    fileAt.replace(QLatin1Char('@'), root());
    // "." means the folder the test started in, the expected place after a failure. Otherwise
    // "@/a/b/sdvigayka" becomes the root's path followed by "/a/b/sdvigayka".
    folder = folder == QLatin1String(".") ? start : folder.replace(QLatin1Char('@'), root());
    // An empty string is still set here, which keeps the "empty" row distinct from the unset one.
    if (xdgDataHome != QLatin1String("-"))
        qputenv("XDG_DATA_HOME", xdgDataHome.toLocal8Bit());
    if (!fileAt.isEmpty())
        makeFile(fileAt);
    if (folderThere) {
        QVERIFY(QDir().mkpath(folder));
        TestSupport::writeBytes(folder + QStringLiteral("/best.pib"), someRecords);
    }

    QCOMPARE(DataFolder::enter(), entered);

    QCOMPARE(QDir::currentPath(), folder);
    // Holds for success and failure alike: nothing may be left in the start folder, and Hidden
    // makes names with a leading dot count too.
    QVERIFY(QDir(start).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    if (entered) {
        QVERIFY(m_start->platform.messages.isEmpty());
        // An existing folder must keep its file; a new one must be empty and open to its owner
        // alone. Under the mask, mode 0700 reads as 0x7000 and passes, while 0755 reads as 0x7055
        // and fails.
        if (folderThere) {
            QCOMPARE(TestSupport::readBytes(QStringLiteral("best.pib")), someRecords);
        } else {
            // Owner, group and others; the "user" bits depend on who runs the test.
            QCOMPARE(int(QFileInfo(folder).permissions() & 0x7077),
                     int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        }
    } else {
        // Checked before first(), which must not be called on an empty list.
        QCOMPARE(m_start->platform.messages.size(), 1);
        const FakePlatform::Message &message = m_start->platform.messages.first();
        QCOMPARE(message.title, QStringLiteral("Информация"));
        QCOMPARE(message.text, QStringLiteral("Не удалось создать папку для таблицы рекордов и цвета плиток:\n")
                                   + xdgDataHome + QStringLiteral("/sdvigayka\n")
                                   + QStringLiteral("Игра будет хранить их в текущей папке:\n") + start);
        QCOMPARE(TestSupport::readBytes(fileAt), QByteArray("not a folder"));
    }
}

void DataFolderTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status"); // -1: the game starts
    QTest::addColumn<bool>("inDataFolder");

    QTest::newRow("none: the current folder, as from a terminal") << QStringList{} << -1 << false;
    QTest::newRow("--data-folder") << QStringList{"--data-folder"} << -1 << true;
    QTest::newRow("-data-folder, one dash as Qt's own") << QStringList{"-data-folder"} << -1 << true;
    // One letter more than the real option, so matching by prefix would let it through.
    QTest::newRow("unknown option") << QStringList{"--data-folders"} << 2 << false;
    QTest::newRow("a value given to it") << QStringList{"--data-folder=/tmp"} << 2 << false;
    QTest::newRow("a stray argument after it") << QStringList{"--data-folder", "best.pib"} << 2 << false;
}

// The whole road: with the option the records made after a lost file land in the data
// folder and nowhere else; without it in the current folder, as the game always did.
void DataFolderTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, inDataFolder);
    const QString start = m_start->cwd.path();
    const QString folder = root() + QStringLiteral("/data/sdvigayka");
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("/data")).toLocal8Bit());

    const std::optional<int> result = CommandLine::apply(QStringList{"sdvigayka"} + arguments);

    // An empty result means the game goes on, and maps to -1, a value that no row uses as an exit
    // status.
    QCOMPARE(result.value_or(-1), status);
    QCOMPARE(QDir::currentPath(), inDataFolder ? folder : start);
    // For the refused rows this also shows that the arguments are judged before any folder is
    // made.
    QCOMPARE(QFileInfo::exists(folder), inDataFolder);
    if (result)
        return;
    // There is no best.pib in either folder at this point, so loading takes the lost-file path and
    // writes a new table to the current folder.
    Records::LoadRecords(nullptr);
    QCOMPARE(m_start->platform.messages.size(), 1); // the lost-file message, nothing about the folder
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/best.pib")), inDataFolder);
    QCOMPARE(QFileInfo::exists(start + QStringLiteral("/best.pib")), !inDataFolder);
}

void DataFolderTest::answeredInTerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status"); // -1: not answered, the game starts

    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("-h") << QStringList{"-h"} << 0;
    QTest::newRow("--version") << QStringList{"--version"} << 0;
    QTest::newRow("-v") << QStringList{"-v"} << 0;
    QTest::newRow("--help among Qt's own options") << QStringList{"-platform", "offscreen", "--help"} << 0;
    QTest::newRow("--data-folder is left for later") << QStringList{"--data-folder"} << -1;
    // "offscreen" must be taken as the value of -platform; read on its own it would be a stray
    // argument and give 2.
    QTest::newRow("Qt's own option is left to Qt") << QStringList{"-platform", "offscreen"} << -1;
    QTest::newRow("Qt's own options, values joined or apart")
        << QStringList{"-style=fusion", "--qwindowtitle", "x", "-reverse", "--data-folder"} << -1;
    QTest::newRow("nothing") << QStringList{} << -1;
    // Refused before anything needs a display.
    QTest::newRow("unknown option") << QStringList{"--data-folders"} << 2;
    QTest::newRow("unknown option after Qt's") << QStringList{"-platform", "offscreen", "-x"} << 2;
    QTest::newRow("a value given to --data-folder") << QStringList{"--data-folder=x"} << 2;
    QTest::newRow("a stray argument") << QStringList{"--data-folder", "best.pib"} << 2;
    QTest::newRow("a value given to a Qt option that takes none") << QStringList{"-reverse=1"} << 2;
}

void DataFolderTest::answeredInTerminal()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    arguments.prepend(QStringLiteral("sdvigayka"));
    // Owns the characters that argv points to, so it must outlive the call and stay unchanged once
    // the pointers are taken.
    QList<QByteArray> bytes;
    std::vector<char *> argv;
    for (const QString &a : arguments)
        bytes << a.toLocal8Bit();
    for (QByteArray &b : bytes)
        argv.push_back(b.data());

    QCOMPARE(CommandLine::answerInTerminal(int(argv.size()), argv.data()).value_or(-1), status);
    // Answering never moves the game anywhere.
    QCOMPARE(QDir::currentPath(), m_start->cwd.path());
}

// HOME unset, empty or relative: the home the user database gives, never the root of
// the file system; XDG_DATA_HOME needs no home at all.
void DataFolderTest::withoutHome_data()
{
    QTest::addColumn<QString>("home"); // "-": unset
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<bool>("fromUserDatabase");
    QTest::newRow("HOME unset") << "-" << "-" << true;
    QTest::newRow("HOME empty") << "" << "-" << true;
    QTest::newRow("HOME relative") << "home" << "-" << true;
    QTest::newRow("HOME unset, XDG_DATA_HOME given") << "-" << "@/data" << false;
}

void DataFolderTest::withoutHome()
{
    QFETCH(QString, home);
    QFETCH(QString, xdgDataHome);
    QFETCH(bool, fromUserDatabase);
    if (home == QLatin1String("-"))
        qunsetenv("HOME");
    else
        qputenv("HOME", home.toLocal8Bit());
    xdgDataHome.replace(QLatin1Char('@'), root());
    if (xdgDataHome != QLatin1String("-"))
        qputenv("XDG_DATA_HOME", xdgDataHome.toLocal8Bit());
    // getpwuid may reuse its storage on a later call, so the expected path is built as a string of
    // its own before DataFolder::path() runs.
    const passwd *user = ::getpwuid(::geteuid());
    if (fromUserDatabase && (!user || !user->pw_dir || *user->pw_dir != '/'))
        QSKIP("this user has no home in the user database");

    // cleanPath folds doubled slashes: a home of "/" gives "//.local/share/sdvigayka", which
    // becomes "/.local/share/sdvigayka".
    const QString expected = fromUserDatabase ? QDir::cleanPath(QFile::decodeName(user->pw_dir) + QStringLiteral("/.local/share/sdvigayka"))
                                              : xdgDataHome + QStringLiteral("/sdvigayka");
    // Asks for the path without entering it, because entering could create a folder in the real
    // home of whoever runs the test.
    QCOMPARE(DataFolder::path(), std::optional<QString>(expected));
}

// A user the user database does not know, with HOME unset: the game stays in the current
// folder and says so once. The test runs again as such a user: root becomes it with
// setpriv, running a copy of the test every user may run; any other user becomes it
// inside a user namespace of its own, where the files it reaches are still its own. Root
// goes by setpriv because a user namespace cannot always be made where root runs (inside
// a container or a chroot's mount namespace).
void DataFolderTest::noHomeAnywhere()
{
    if (qEnvironmentVariableIsEmpty("SDVIG_AS_UNKNOWN_USER")) {
        uid_t unknown = 54321;
        while (::getpwuid(unknown))
            ++unknown;
        const QString id = QString::number(unknown);
        QTemporaryDir place;
        QString program;
        QStringList arguments;
        if (::geteuid() == 0) {
            program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (program.isEmpty())
                QSKIP("setpriv is missing");
            const QString copy = place.path() + QStringLiteral("/tst_datafolder");
            const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
            QVERIFY(QFile::setPermissions(copy, open) && QFile::setPermissions(place.path(), open));
            arguments = {"--reuid=" + id, "--regid=" + id, "--clear-groups", copy, "noHomeAnywhere"};
        } else {
            program = QStandardPaths::findExecutable(QStringLiteral("unshare"));
            if (program.isEmpty())
                QSKIP("unshare is missing");
            arguments = {"--user", "--map-user=" + id, "--map-group=" + id, "--",
                         QCoreApplication::applicationFilePath(), "noHomeAnywhere"};
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SDVIG_AS_UNKNOWN_USER"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
            environment.remove(QString::fromLatin1(name));
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(place.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(program, arguments);
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromUtf8(child.readAll());
        if (said.startsWith(QLatin1String("unshare:")) && child.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("no user namespace can be made here: ") + said.trimmed()));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("as an unknown user:\n") + said));
        return;
    }
    QVERIFY(::getpwuid(::geteuid()) == nullptr);
    qunsetenv("HOME");
    const QString start = m_start->cwd.path();

    QCOMPARE(DataFolder::path(), std::nullopt);
    QCOMPARE(DataFolder::enter(), false);

    QCOMPARE(QDir::currentPath(), start);
    QCOMPARE(m_start->platform.messages.size(), 1);
    QCOMPARE(m_start->platform.messages.first().text,
             QStringLiteral("Не удалось найти домашнюю папку для таблицы рекордов и цвета плиток.\n"
                            "Игра будет хранить их в текущей папке:\n")
                 + start);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/sdvigayka")));
}

// Creates the application object that applicationFilePath() needs and handles the slot name passed
// to the child.
QTEST_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
