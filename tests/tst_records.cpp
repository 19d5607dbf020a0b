// The records as the player meets them: the end of a game, best.pib with its recovery,
// the new-record window handing over to the records window, failed writes and the place
// every dialog opens at.
#include "records/loadrecords.h"
#include "records/recordsfile.h"
#include "shared/module1.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "desktop/twips.h"
#include "desktop/quitsignals.h"
#include "files/cp1251.h"
#include "files/textfile.h"
#include "app/endonsignal.h"
#include "windows/form1.h"
#include "windows/form3.h"
#include "windows/form6.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <QClipboard>
#include <QEventLoop>
#include <QRegularExpression>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The disk's answer to the sync that ends a save, as a disk that has lost the bytes gives
// it when failTheSync is set.
namespace {
bool failTheSync = false;
}
extern "C" int fdatasync(int fd)
{
    if (failTheSync) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fdatasync, fd));
}

using Records::Record;
using Records::Table;

Q_DECLARE_METATYPE(Records::Table)

namespace {

const QByteArray defaultFile = "Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nOwl, 251\r\n";
const Table defaultRecords{{{"Zubrik", 73}, {"Doom ", 107}, {"Killer ", 146}, {"Comet ", 210}, {"Owl", 251}}};
const QString lostFileText = QStringLiteral("Информация: файл лучших результатов Best.pib\r\n"
                                            "был утерен. Будет создан новый файл.");
const QString saveFailure = QStringLiteral("Не удалось сохранить таблицу рекордов: ");

// "Вася" and "Никто" in code page 1251.
const QByteArray vasya = "\xc2\xe0\xf1\xff";
const QByteArray nikto = "\xcd\xe8\xea\xf2\xee";

const QString unsavedShown = QStringLiteral("Новый рекорд будет виден в таблице рекордсменов до выхода из игры.");
const QString fileAsItWas = QStringLiteral("В файле осталась прежняя таблица. ") + unsavedShown;

// What stands in the current folder, one entry a line: a file with its bytes (or its
// size when it is large), a folder, a pipe, a link with where it leads.
QStringList folderState()
{
    QStringList state;
    for (const QString &name : QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        struct stat st;
        ::lstat(QFile::encodeName(name).constData(), &st);
        QString kind;
        if (S_ISLNK(st.st_mode))
        {
            char target[4096] = {};
            if (::readlink(QFile::encodeName(name).constData(), target, sizeof target - 1) < 0)
                target[0] = '?';
            kind = QStringLiteral("link to ") + QFile::decodeName(target);
        }
        else if (S_ISDIR(st.st_mode))
            kind = QStringLiteral("folder");
        else if (S_ISFIFO(st.st_mode))
            kind = QStringLiteral("pipe");
        else if (st.st_size > 4096)
            kind = QStringLiteral("%1 bytes").arg(st.st_size);
        else
            kind = QString::fromLatin1(TestSupport::readBytes(name).toPercentEncoding(" ,"));
        state << name + QStringLiteral(": ") + kind;
    }
    return state;
}

QString fileLine(const QString &name, const QByteArray &bytes)
{
    return name + QStringLiteral(": ") + QString::fromLatin1(bytes.toPercentEncoding(" ,"));
}

// Keys as the player types them, one character at a time, Cyrillic included.
void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QList<Form3 *> visibleRecordWindows()
{
    QList<Form3 *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *f = qobject_cast<Form3 *>(w); f && f->isVisible())
            shown << f;
    }
    return shown;
}

QString labelText(QWidget *window, const QString &name)
{
    auto *label = window->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Notes and closes every modal window that comes up while it lives.
class ModalCloser
{
public:
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
                seen << QString::fromLatin1(modal->metaObject()->className());
                modal->done(QDialog::Rejected);
            }
        });
        m_timer.start(0);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

// Counts the paint events of the windows it watches.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Writes to this process fail past the given size, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int);
};

}

// The new-record window, when it comes, takes the name and OK.
void nameTheRecord(const QString &name)
{
    TestSupport::whenModal([name](QWidget *modal) {
        auto *entry = qobject_cast<Form6 *>(modal);
        QVERIFY(entry);
        entry->text1()->selectAll();
        typeText(entry->text1(), name);
        entry->Command1Click();
    });
}

// Another copy of the game in the middle of a save: flock(1) holding the folder's lock,
// without a child of its own, so that the lock goes with the process.
class OtherCopy
{
public:
    OtherCopy()
    {
        m_process.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), QStringLiteral("."), QStringLiteral("sleep"), QStringLiteral("60")});
    }
    ~OtherCopy() { letGo(); }

    bool started() { return m_process.waitForStarted(); }
    void letGo()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }
    static bool holdsTheFolder()
    {
        const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }

private:
    QProcess m_process;
};

class TestRecords : public TestSupport::WindowTest
{
    Q_OBJECT

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : m_fresh->platform.messages)
            texts << m.text;
        return texts;
    }
    // The board one move from solved, and the move that solves it at the given time.
    void finishGame(std::int16_t time)
    {
        Game::Board board;
        board.swapWithBlank(15);
        m_form->module().session.setBoard(board);
        TestSupport::playOnFor(*m_form, time);
        m_form->MoveTile(15);
    }

private slots:
    void endOfGame_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<std::int16_t>("time");
        QTest::addColumn<QString>("opened");

        QTest::newRow("one second better than the fifth") << true << std::int16_t(250) << "Form6";
        QTest::newRow("equal to the fifth") << true << std::int16_t(251) << "";
        QTest::newRow("one second worse than the fifth") << true << std::int16_t(252) << "Form3";
        QTest::newRow("far better") << true << std::int16_t(0) << "Form6";
        QTest::newRow("missing file, better than 251") << false << std::int16_t(250) << "Form6";
        QTest::newRow("missing file, equal to 251") << false << std::int16_t(251) << "";
        QTest::newRow("missing file, worse than 251") << false << std::int16_t(252) << "Form3";
    }

    void endOfGame()
    {
        QFETCH(bool, fileThere);
        QFETCH(std::int16_t, time);
        QFETCH(QString, opened);
        if (fileThere)
            TestSupport::writeBytes(Records::fileName, defaultFile);

        ModalCloser closer;
        finishGame(time);

        QCOMPARE(closer.seen, opened.isEmpty() ? QStringList() : QStringList{opened});
        QVERIFY(session().isLocked());
        QVERIFY(!timer1()->isActive());
        // The lost-file message comes once, before any window; the records window that
        // follows finds the file made anew.
        QCOMPARE(messageTexts(), fileThere ? QStringList() : QStringList{lostFileText});
        if (!fileThere)
            QCOMPARE(m_fresh->platform.messages.first().title, QStringLiteral("Информация"));
        QCOMPARE(TestSupport::readBytes(Records::fileName), defaultFile);
        QCOMPARE(m_form->module().Rec, defaultRecords);
    }

    void recordFiles_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<Table>("records");

        const QByteArray four = "a, 1\r\nb, 2\r\nc, 3\r\nd, 4\r\n";
        const Table abcde{{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}};

        QTest::newRow("missing") << false << QByteArray() << true << defaultRecords;
        QTest::newRow("default table") << true << defaultFile << false << defaultRecords;
        QTest::newRow("empty") << true << QByteArray() << true << defaultRecords;
        QTest::newRow("4 lines") << true << four << true << defaultRecords;
        QTest::newRow("4 lines and an empty one") << true << four + "\r\n" << true << defaultRecords;
        QTest::newRow("7 lines") << true << four + "e, 5\r\nf, 6\r\ng, 7\r\n" << false << abcde;
        QTest::newRow("after the fifth anything") << true << four + "e, 5\r\nno comma\r\n" << false << abcde;
        QTest::newRow("fifth line without CR LF") << true << four + "e, 5" << false << abcde;
        QTest::newRow("LF alone ends a line") << true << QByteArray("a, 1\nb, 2\nc, 3\nd, 4\ne, 5\n") << false
                                              << abcde;
        QTest::newRow("no comma") << true << four + "e 5\r\n" << true << defaultRecords;
        QTest::newRow("time not a number") << true << four + "e, 5x\r\n" << true << defaultRecords;
        QTest::newRow("no time") << true << four + "e,\r\n" << true << defaultRecords;
        QTest::newRow("time beyond 16 bits") << true << four + "e, 32768\r\n" << true << defaultRecords;
        QTest::newRow("16-bit extremes") << true << QByteArray("a, 32767\r\nb,-32768\r\nc, 3\r\nd, 4\r\ne, 5\r\n") << false
                                         << Table{{{"a", 32767}, {"b", -32768}, {"c", 3}, {"d", 4}, {"e", 5}}};
        QTest::newRow("blanks-only name") << true << "   , 95\r\n" + four.mid(6) + "e, 5\r\n" << false
                                          << Table{{{"", 95}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}};
        QTest::newRow("name beginning with a quotation mark")
            << true << "\"Bob\", 9\r\n" + four.mid(6) + "e, 5\r\n" << false
            << Table{{{"\"Bob\"", 9}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}};
        // A blank is byte 32 alone, as every line the game writes has it: blanks before
        // either field are skipped, and so are blanks after the time, but a tab is no
        // blank. Before a time it is no number, so the table counts as lost (and is kept
        // beside the new one); before a name it is part of the name.
        QTest::newRow("blanks before both fields and after the time")
            << true << "  a,   1  \r\n" + four.mid(6) + "e, 5\r\n" << false << abcde;
        QTest::newRow("tab before a time") << true << four + "e,\t5\r\n" << true << defaultRecords;
        QTest::newRow("tab after a time") << true << four + "e, 5\t\r\n" << true << defaultRecords;
        QTest::newRow("tab before a name") << true << "\ta, 1\r\n" + four.mid(6) + "e, 5\r\n" << false
                                           << Table{{{"\ta", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}};
        QTest::newRow("Cyrillic in code page 1251")
            << true << vasya + ", 95\r\n" + four.mid(6) + "e, 5\r\n" << false
            << Table{{{QStringLiteral("Вася"), 95}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}};
    }

    void recordFiles()
    {
        QFETCH(bool, fileThere);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, lost);
        QFETCH(Table, records);
        if (fileThere)
            TestSupport::writeBytes(Records::fileName, bytes);

        const Table read = Records::LoadRecords(nullptr);

        QCOMPARE(read, records);
        QCOMPARE(messageTexts(), lost ? QStringList{lostFileText} : QStringList());
        QCOMPARE(TestSupport::readBytes(Records::fileName), lost ? defaultFile : bytes);
        // What could not be read is kept beside the new table, byte for byte; an empty
        // file leaves nothing to keep.
        const bool kept = lost && fileThere && !bytes.isEmpty();
        QCOMPARE(QFile::exists(Records::backupName), kept);
        if (kept)
            QCOMPARE(TestSupport::readBytes(Records::backupName), bytes);
        QCOMPARE(m_fresh->cwd.files().size(), kept ? 2 : 1);
    }

    void recordLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::int16_t>("time");
        QTest::addColumn<QByteArray>("line");

        QTest::newRow("95 seconds") << QStringLiteral("Вася") << std::int16_t(95) << vasya + ", 95\r\n";
        QTest::newRow("name as read, blank kept") << "Doom " << std::int16_t(107) << QByteArray("Doom , 107\r\n");
        QTest::newRow("negative: the sign takes the blank's place") << "X" << std::int16_t(-5) << QByteArray("X,-5\r\n");
    }

    void recordLine()
    {
        QFETCH(QString, name);
        QFETCH(std::int16_t, time);
        QFETCH(QByteArray, line);
        QCOMPARE(Records::recordLine({name, time}), line);
    }

    void insertion_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<std::int16_t>("time");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");

        QTest::newRow("below the first")
            << defaultFile << std::int16_t(50) << QStringLiteral("Никто")
            << nikto + ", 50\r\nZubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n" << 1 << QStringLiteral("Никто");
        QTest::newRow("equal to the first")
            << defaultFile << std::int16_t(73) << "Ann"
            << QByteArray("Ann, 73\r\nZubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n") << 1 << "Ann";
        QTest::newRow("equal to the third")
            << defaultFile << std::int16_t(146) << "Ann"
            << QByteArray("Zubrik, 73\r\nDoom , 107\r\nAnn, 146\r\nKiller , 146\r\nComet , 210\r\n") << 3 << "Ann";
        QTest::newRow("just below the fifth")
            << defaultFile << std::int16_t(250) << "Ann"
            << QByteArray("Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nAnn, 250\r\n") << 5 << "Ann";
        QTest::newRow("a name of one blank reads back empty")
            << defaultFile << std::int16_t(95) << " "
            << QByteArray("Zubrik, 73\r\n , 95\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n") << 2 << "";
        QTest::newRow("another player's undefined byte 0x98 stays as it was")
            << QByteArray("A\x98z, 9\r\nb\x98, 20\r\nc, 30\r\nd, 40\r\ne, 50\r\n") << std::int16_t(10) << "Ann"
            << QByteArray("A\x98z, 9\r\nAnn, 10\r\nb\x98, 20\r\nc, 30\r\nd, 40\r\n") << 2 << "Ann";
        QTest::newRow("seven lines become five")
            << QByteArray("a, 1\r\nb, 2\r\nc, 3\r\nd, 4\r\ne, 5\r\nf, 6\r\ng, 7\r\n") << std::int16_t(3)
            << QStringLiteral("Вася") << "a, 1\r\nb, 2\r\n" + vasya + ", 3\r\nc, 3\r\nd, 4\r\n" << 3 << QStringLiteral("Вася");
    }

    void insertion()
    {
        QFETCH(QByteArray, before);
        QFETCH(std::int16_t, time);
        QFETCH(QString, name);
        QFETCH(QByteArray, after);
        QFETCH(int, row);
        QFETCH(QString, shown);
        TestSupport::writeBytes(Records::fileName, before);
        TestSupport::playOnFor(*m_form, time);
        m_form->module().LoadRecords(m_form.get());

        Form6 entry(m_form->module(), m_form.get());
        entry.text1()->setText(name);
        entry.Command1Click();

        QCOMPARE(m_form->module().NewRecName, name);
        QCOMPARE(TestSupport::readBytes(Records::fileName), after);
        QCOMPARE(m_fresh->platform.messages.size(), 0);
        const QList<Form3 *> windows = visibleRecordWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(labelText(windows[0], QStringLiteral("nik%1").arg(row)), shown);
        QCOMPARE(labelText(windows[0], QStringLiteral("o%1").arg(row)), QString::number(time));
        QVERIFY(!entry.isVisible());
        // Its close button closes it; it stays, hidden, until the next records window.
        QPointer<Form3> records = windows[0];
        records->Command1Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(records && records->isHidden());
        QVERIFY(visibleRecordWindows().isEmpty());
    }

    void nameBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        QTest::newRow("Cyrillic") << QStringLiteral("Вася") << QStringLiteral("Вася");
        QTest::newRow("eight characters and a ninth") << "Abcdefghi" << "Abcdefgh";
        QTest::newRow("a comma is refused") << "a,b" << "ab";
        QTest::newRow("outside code page 1251") << QStringLiteral("a日bĉ") << "ab";
        QTest::newRow("what code page 1251 holds") << QStringLiteral("\"€№ё;") << QStringLiteral("\"€№ё;");
        QTest::newRow("one blank") << " " << " ";
    }

    // What the name box lets into a name, whether typed or pasted.
    void nameFilter_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("line feed") << QChar(u'\n') << false;
        QTest::newRow("carriage return") << QChar(u'\r') << false;
        QTest::newRow("tab") << QChar(u'\t') << false;
        QTest::newRow("NUL") << QChar(u'\0') << false;
        QTest::newRow("0x1F") << QChar(u'\x1f') << false;
        QTest::newRow("DEL") << QChar(u'\x7f') << false;
        QTest::newRow("U+0098, the undefined byte") << QChar(u'\u0098') << false;
        QTest::newRow("comma") << QChar(u',') << false;
        QTest::newRow("outside the code page") << QChar(u'日') << false;
        QTest::newRow("blank") << QChar(u' ') << true;
        QTest::newRow("tilde") << QChar(u'~') << true;
        QTest::newRow("Cyrillic") << QChar(u'ж') << true;
        QTest::newRow("no-break space") << QChar(u'\u00a0') << true;
        QTest::newRow("numero sign") << QChar(u'№') << true;
    }

    void nameFilter()
    {
        QFETCH(QChar, c);
        QFETCH(bool, accepted);
        QCOMPARE(Records::nameAccepts(c), accepted);
    }

    // A pasted text keeps what a name can hold: the characters typing would refuse are
    // left out, and the rest is taken up to eight.
    void pastedName_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a line break") << "A\nB" << "AB";
        QTest::newRow("a comma") << "A,B" << "AB";
        QTest::newRow("a tab") << "A\tB" << "AB";
        QTest::newRow("DEL") << "A\x7f" << "A";
        QTest::newRow("outside code page 1251") << QStringLiteral("Ив日ан") << QStringLiteral("Иван");
        QTest::newRow("a plain name") << "Ann Lee" << "Ann Lee";
        QTest::newRow("eight kept after what is left out") << QStringLiteral("Иван\tПетрович\n") << QStringLiteral("ИванПетр");
        QTest::newRow("nothing a name can hold: the box as it was") << "\n,\t" << QStringLiteral("Никто");
    }

    void pastedName()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        Form6 entry(m_form->module(), m_form.get());
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        QGuiApplication::clipboard()->setText(pasted);
        QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
        QTest::keyClick(entry.text1(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry.text1()->text(), kept);
        entry.done(QDialog::Accepted);
    }

    void nameBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Form6 entry(m_form->module(), m_form.get());
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        QCOMPARE(entry.text1()->selectedText(), QStringLiteral("Никто"));
        typeText(entry.text1(), typed);
        QCOMPARE(entry.text1()->text(), kept);
        entry.done(QDialog::Accepted);
    }

    void emptyNameDoesNothing()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        Form6 entry(m_form->module(), m_form.get());
        entry.show();
        entry.text1()->clear();
        entry.Command1Click();
        QVERIFY(entry.isVisible());
        QVERIFY(visibleRecordWindows().isEmpty());
        QCOMPARE(TestSupport::readBytes(Records::fileName), defaultFile);
        entry.done(QDialog::Accepted);
    }

    // Two records in a row through the real modal windows, then F3: each records window
    // replaces the one left open before it.
    void handOverFromEntryToRecords()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        m_form->move(Twips::point(2970, 2640));
        QStringList seen;
        auto enterName = [&seen](const QString &name) {
            return [&seen, name](QWidget *modal) {
                auto *entry = qobject_cast<Form6 *>(modal);
                if (!entry) {
                    seen << QStringLiteral("not the new-record window");
                    static_cast<QDialog *>(modal)->done(0);
                    return;
                }
                const Qt::WindowFlags flags = entry->windowFlags();
                if (flags.testFlag(Qt::WindowCloseButtonHint) || flags.testFlag(Qt::WindowSystemMenuHint))
                    seen << QStringLiteral("close box");
                QTest::keyClick(entry->text1(), Qt::Key_Escape);
                seen << labelText(entry, QStringLiteral("Label1")) << entry->text1()->selectedText()
                     << (entry->isVisible() ? "open after Esc" : "closed by Esc");
                typeText(entry->text1(), name);
                QTest::mouseClick(entry->findChild<QPushButton *>(), Qt::LeftButton);
            };
        };

        TestSupport::whenModal(enterName(QStringLiteral("Вася")));
        finishGame(95);
        QCOMPARE(seen, (QStringList{QStringLiteral("Мои поздравления вы уложились в 95 сек."),
                                    QStringLiteral("Никто"), "open after Esc"}));
        QList<Form3 *> shown = visibleRecordWindows();
        QCOMPARE(shown.size(), 1);
        QPointer<Form3> first = shown[0];
        QVERIFY(!first->isModal());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(first->pos(), Twips::point(4070, 3690));
        QCOMPARE(labelText(first, QStringLiteral("nik2")), QStringLiteral("Вася"));
        QCOMPARE(labelText(first, QStringLiteral("o2")), QStringLiteral("95"));
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("nik2"))->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("o2"))->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // Pale green between a name and its time.
        QCOMPARE(first->grab().toImage().pixelColor(Twips::point(1860, 900)), QColor(216, 241, 211));
        QCOMPARE(TestSupport::readBytes(Records::fileName),
                 "Zubrik, 73\r\n" + vasya + ", 95\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n");

        // The next game ends with the records window still open.
        seen.clear();
        TestSupport::whenModal(enterName(QStringLiteral("Петя")));
        finishGame(100);
        QCOMPARE(seen.size(), 3);
        // The new one closed it, and it stays hidden behind it until the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first && first->isHidden());
        shown = visibleRecordWindows();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(labelText(shown[0], QStringLiteral("nik3")), QStringLiteral("Петя"));

        // F3 with it still open: the fresh one is modal and alone.
        QPointer<Form3> second = shown[0];
        QString f3;
        TestSupport::whenModal([&f3](QWidget *modal) {
            const QList<Form3 *> now = visibleRecordWindows();
            f3 = now.size() == 1 && now[0] == modal ? labelText(modal, QStringLiteral("o3")) : QStringLiteral("two");
            qobject_cast<Form3 *>(modal)->Command1Click();
        });
        m_form->morClick();
        QCOMPARE(f3, QStringLiteral("100"));
        // The first went as F3 made the next; the one F3 closed stays, hidden, as F3's own does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(second && second->isHidden());
        QVERIFY(visibleRecordWindows().isEmpty());
        QCOMPARE(m_fresh->platform.messages.size(), 0);
    }

    void tornWrite()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        TestSupport::playOnFor(*m_form, 95);
        m_form->module().LoadRecords(m_form.get());
        Form6 entry(m_form->module(), m_form.get());
        {
            const FileSizeLimit diskFull(16);
            entry.Command1Click();
        }
        QCOMPARE(m_fresh->platform.messages.size(), 1);
        QVERIFY2(m_fresh->platform.messages[0].text.startsWith(saveFailure), qPrintable(m_fresh->platform.messages[0].text));
        QVERIFY(m_fresh->platform.messages[0].text.endsWith(QStringLiteral("\r\n") + fileAsItWas));
        QVERIFY(TestSupport::allRussian(m_fresh->platform.messages[0].text));
        QCOMPARE(TestSupport::readBytes(Records::fileName), defaultFile);
        QCOMPARE(m_fresh->cwd.files(), QStringList{Records::fileName});
        // The records window still comes, with the new record in this run's table.
        const QList<Form3 *> shown = visibleRecordWindows();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(labelText(shown[0], QStringLiteral("o2")), QStringLiteral("95"));
        shown[0]->close();
    }

    void unwritableFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("damaged");

        QTest::newRow("read-only folder, no file") << "chmod" << QByteArray();
        QTest::newRow("read-only folder, damaged file") << "chmod" << QByteArray("a, 1\r\n");
        QTest::newRow("best.pib is a folder") << "folder" << QByteArray();
        QTest::newRow("full disk, no file") << "limit" << QByteArray();
        QTest::newRow("full disk, damaged file") << "limit" << QByteArray("a, 1\r\n");
    }

    void unwritableFolder()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, damaged);
        if (how == u"chmod" && TestSupport::ranAsOrdinaryUser())
            return;
        if (!damaged.isEmpty())
            TestSupport::writeBytes(Records::fileName, damaged);
        std::unique_ptr<FileSizeLimit> limit;
        if (how == u"chmod") {
            QFile::setPermissions(m_fresh->cwd.path(), QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(m_fresh->cwd.path() + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("Running as root: a folder without write permission still takes new files. "
                      "The rows \"best.pib is a folder\" and \"full disk\" cover the case here.");
            }
        } else if (how == u"folder") {
            QVERIFY(QDir().mkdir(Records::fileName));
        } else {
            limit = std::make_unique<FileSizeLimit>(3);
        }
        const QStringList filesBefore = m_fresh->cwd.files();

        // Two readings: each tries once, says so once, and the game goes on.
        const Table afterFirst = Records::LoadRecords(nullptr);
        const Table afterSecond = Records::LoadRecords(nullptr);
        limit.reset(); // before anything is logged
        QCOMPARE(afterFirst, defaultRecords);
        QCOMPARE(afterSecond, defaultRecords);
        const QStringList texts = messageTexts();
        // Where it is plain before anything is tried that no new file can be made, one
        // message says so, with no word of a new file.
        if (damaged.isEmpty() && how != u"limit") {
            const QString why = how == u"folder" ? QStringLiteral("не читается: best.pib — это папка")
                                                 : QStringLiteral("не найден, а новый создать нельзя: нет прав на запись в папку");
            QCOMPARE(texts, QStringList(2, QStringLiteral("Информация: файл лучших результатов Best.pib\r\n") + why
                                               + QStringLiteral(". Пока что в игре действует таблица по умолчанию.")));
            QCOMPARE(m_fresh->cwd.files(), filesBefore);
            return;
        }
        QCOMPARE(texts.size(), 4);
        for (int reading = 0; reading < 2; ++reading) {
            QCOMPARE(texts[2 * reading], lostFileText);
            const QString failure = texts[2 * reading + 1];
            QVERIFY2(failure.startsWith(saveFailure), qPrintable(failure));
            QVERIFY(failure.endsWith(QStringLiteral("\r\nПока что в игре действует таблица по умолчанию.")));
            QVERIFY2(TestSupport::allRussian(failure), qPrintable(failure));
            if (how == u"folder")
                QVERIFY2(failure.contains(QStringLiteral(": best.pib — это папка.")), qPrintable(failure));
            if (how == u"chmod")
                QVERIFY2(failure.contains(QStringLiteral("нет прав на запись")), qPrintable(failure));
        }
        QCOMPARE(m_fresh->cwd.files(), filesBefore);
        if (!damaged.isEmpty())
            QCOMPARE(TestSupport::readBytes(Records::fileName), damaged);
    }

    // best.pib as anything may have left it: what the game reads from it, what it tells
    // the player and what stands in the folder afterwards. Nothing here may hang the game
    // or read more than a few KiB.
    void outsideFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Table>("records");
        QTest::addColumn<QString>("reason"); // empty when best.pib is read, or made anew
        QTest::addColumn<QStringList>("left");

        const QByteArray five = "a, 1\r\nb, 2\r\nc, 3\r\nd, 4\r\ne, 5\r\n";
        const Table abcde{{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}};
        const QString bak = Records::backupName;
        QTest::newRow("regular file") << "regular" << abcde << "" << QStringList{fileLine("best.pib", five)};
        QTest::newRow("empty file: no copy of it") << "empty" << defaultRecords << ""
                                                   << QStringList{fileLine("best.pib", defaultFile)};
        QTest::newRow("300 MB, five lines first") << "huge table" << abcde << ""
                                                   << QStringList{"best.pib: 314572800 bytes"};
        QTest::newRow("300 MB of nothing: kept whole, not copied")
            << "huge nothing" << defaultRecords << ""
            << QStringList{fileLine("best.pib", defaultFile), bak + ": 314572800 bytes"};
        QTest::newRow("a time cut by the read limit is not taken for a shorter one")
            << "cut time" << defaultRecords << "" << QStringList{fileLine("best.pib", defaultFile), bak + ": 4100 bytes"};
        QTest::newRow("pipe") << "pipe" << defaultRecords << "не читается: best.pib — не обычный файл"
                              << QStringList{"best.pib: pipe"};
        QTest::newRow("link to /dev/zero") << "zero" << defaultRecords << "не читается: best.pib — не обычный файл"
                                           << QStringList{"best.pib: link to /dev/zero"};
        QTest::newRow("folder") << "folder" << defaultRecords << "не читается: best.pib — это папка" << QStringList{"best.pib: folder"};
        QTest::newRow("link to nothing: the file it names is made")
            << "dangling" << defaultRecords << ""
            << QStringList{"best.pib: link to elsewhere.pib",
                           fileLine("elsewhere.pib", defaultFile)};
        QTest::newRow("link into a folder that is not there: said so, the game's folder is there")
            << "dangling into nowhere" << defaultRecords
            << "не найден, а новый создать нельзя: best.pib — ссылка на /nonexistent-sdvigayka/best.pib, а этой папки нет"
            << QStringList{"best.pib: link to /nonexistent-sdvigayka/best.pib"};
        QTest::newRow("byte 0x98 in a name") << "0x98" << Table{{{"a\u0098", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}}
                                             << "" << QStringList{fileLine("best.pib", "a\x98" + five.mid(1))};
    }

    void outsideFiles()
    {
        QFETCH(QString, kind);
        QFETCH(Table, records);
        QFETCH(QString, reason);
        QFETCH(QStringList, left);
        const QByteArray five = "a, 1\r\nb, 2\r\nc, 3\r\nd, 4\r\ne, 5\r\n";
        const qint64 huge = 300 << 20;
        if (kind == u"regular") {
            TestSupport::writeBytes(Records::fileName, five);
        } else if (kind == u"empty") {
            TestSupport::writeBytes(Records::fileName, "");
        } else if (kind == u"huge table" || kind == u"huge nothing") {
            QFile file(Records::fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == u"huge table")
                file.write(five);
            QVERIFY(file.resize(huge)); // sparse: no disk is spent on it
        } else if (kind == u"cut time") {
            // The fifth time, 12345, begins three digits before the limit.
            const QByteArray four = five.left(24);
            TestSupport::writeBytes(Records::fileName, four + "e," + QByteArray(4096 - 26 - 3, ' ') + "12345\r\n");
        } else if (kind == u"pipe") {
            QCOMPARE(::mkfifo("best.pib", 0600), 0);
        } else if (kind == u"zero") {
            QVERIFY(QFile::link("/dev/zero", Records::fileName));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(Records::fileName));
        } else if (kind == u"dangling") {
            QCOMPARE(::symlink("elsewhere.pib", "best.pib"), 0);
        } else if (kind == u"dangling into nowhere") {
            QCOMPARE(::symlink("/nonexistent-sdvigayka/best.pib", "best.pib"), 0);
        } else if (kind == u"0x98") {
            TestSupport::writeBytes(Records::fileName, "a\x98" + five.mid(1));
        }

        const Table got = Records::LoadRecords(nullptr);

        QCOMPARE(got, records);
        const bool read = records != defaultRecords;
        // Where no new file can be made, one message says why; no word of a new file.
        QStringList expected;
        if (!reason.isEmpty())
            expected << QStringLiteral("Информация: файл лучших результатов Best.pib\r\n") + reason
                            + ". Пока что в игре действует таблица по умолчанию.";
        else if (!read)
            expected << lostFileText;
        QCOMPARE(messageTexts(), expected);
        QCOMPARE(folderState(), left);
        QFileInfo zero("/dev/zero");
        QVERIFY(!zero.isFile());
    }

    // A save that fails leaves best.pib as it was and no temporary file, whatever step
    // failed; the record stays in this run's table.
    void syncFails()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        TestSupport::playOnFor(*m_form, 95);
        m_form->module().LoadRecords(m_form.get());
        Form6 entry(m_form->module(), m_form.get());
        entry.text1()->setText("Ann");
        failTheSync = true;
        entry.Command1Click();
        failTheSync = false;
        QCOMPARE(messageTexts(), QStringList{saveFailure + "сбой диска.\r\n" + fileAsItWas});
        QCOMPARE(TestSupport::readBytes(Records::fileName), defaultFile);
        QCOMPARE(m_fresh->cwd.files(), QStringList{Records::fileName});
        const QList<Form3 *> shown = visibleRecordWindows();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(labelText(shown[0], QStringLiteral("nik2")), QStringLiteral("Ann"));
        shown[0]->close();
    }

    // The lost-file message may stand a long time. A table written meanwhile (by another
    // copy of the game in the folder, or by this one on its way out) is the table then,
    // and no default one is written over it.
    void tableWrittenWhileTheLostFileMessageStood()
    {
        const QByteArray other = "Ann, 95\r\nb, 200\r\nc, 300\r\nd, 400\r\ne, 500\r\n";
        m_fresh->platform.onMessage = [&other] { TestSupport::writeBytes(Records::fileName, other); };
        const Table read = Records::LoadRecords(nullptr);
        m_fresh->platform.onMessage = nullptr;
        QCOMPARE(messageTexts(), QStringList{lostFileText});
        QCOMPARE(read, (Table{{{"Ann", 95}, {"b", 200}, {"c", 300}, {"d", 400}, {"e", 500}}}));
        QCOMPARE(TestSupport::readBytes(Records::fileName), other);
        QCOMPARE(m_fresh->cwd.files(), QStringList{Records::fileName});
    }

    // A save that failed keeps its table for this run only while best.pib holds the same
    // bytes: a file written over where it stands since, to the same length and with its
    // time set back (as a copy tool or a second program may leave it), is read again.
    void changedBehindAFailedSave()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        Records::Keeper keeper;
        QCOMPARE(keeper.load(nullptr), defaultRecords);
        failTheSync = true;
        const Table unsaved = keeper.saveNewRecord(nullptr, defaultRecords, {"Ann", 95});
        failTheSync = false;
        QCOMPARE(unsaved[1], (Record{"Ann", 95}));
        QCOMPARE(keeper.load(nullptr), unsaved);

        struct stat before;
        QCOMPARE(::stat("best.pib", &before), 0);
        QByteArray changed = defaultFile;
        changed.replace("Owl", "Cat");
        QFile file(Records::fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(changed), changed.size());
        file.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, "best.pib", times, 0), 0);
        struct stat after;
        QCOMPARE(::stat("best.pib", &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);

        Table expected = defaultRecords;
        expected[4] = {"Cat", 251};
        QCOMPARE(keeper.load(nullptr), expected);
    }

    // A best.pib the player may not read (an ordinary user, as root reads everything):
    // it is neither copied nor replaced, by the recovery or by a new record, which stays
    // in this run's table.
    void unreadableFileKept()
    {
        if (TestSupport::ranAsOrdinaryUser())
            return;
        const QByteArray five = "a, 1\r\nb, 2\r\nc, 3\r\nd, 4\r\ne, 5\r\n";
        TestSupport::writeBytes(Records::fileName, five);
        QVERIFY(QFile::setPermissions(Records::fileName, QFile::WriteOwner));
        if (QFile(Records::fileName).open(QIODevice::ReadOnly))
            QSKIP("this user may read a file without read permission");

        Records::Keeper keeper;
        const Table loaded = keeper.load(nullptr);
        const Table saved = keeper.saveNewRecord(nullptr, loaded, {"Ann", 95});
        const Table again = keeper.load(nullptr);

        // One message for the reading, and no word of a file lost or made anew.
        QCOMPARE(messageTexts(),
                 (QStringList{QStringLiteral("Информация: файл лучших результатов Best.pib\r\nне читается (нет прав на чтение), "
                                             "он оставлен как был. Пока что в игре действует таблица по умолчанию."),
                              saveFailure + QStringLiteral("файл best.pib не читается (нет прав на чтение), он оставлен как был.\r\n")
                                  + unsavedShown}));
        QCOMPARE(loaded, defaultRecords);
        QCOMPARE(saved[1], (Record{"Ann", 95}));
        QCOMPARE(again, saved);
        QCOMPARE(m_fresh->cwd.files(), QStringList{Records::fileName});
        QVERIFY(QFile::setPermissions(Records::fileName, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(TestSupport::readBytes(Records::fileName), five);
    }

    // Every error the calls of a load or a save are documented to give (open, read,
    // write, ftruncate, fchmod, fdatasync, close, rename, link, flock, stat, access) has
    // a reason in Russian words of its own, not a bare number.
    void everyReasonInWords()
    {
        const int errors[] = {EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, EOVERFLOW, EISDIR, ENOTEMPTY, ENXIO,
                              ENODEV, ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG, EXDEV, EBUSY, ETXTBSY, EAGAIN,
                              EWOULDBLOCK, EMLINK, EEXIST, EMFILE, ENFILE, ENOMEM, EIO, EINVAL, EOPNOTSUPP,
                              ENOLCK, ESTALE, ENOTCONN, ETIMEDOUT, EINTR, EUCLEAN, EBADMSG, ENOMEDIUM, ENOKEY,
                              EREMOTEIO, ECONNRESET, EHOSTDOWN};
        for (const int error : errors) {
            for (const auto about : {TextFile::About::ReadingFile, TextFile::About::WritingFile, TextFile::About::Folder}) {
                const QString text = TextFile::failureText(error, Records::fileName, about);
                QVERIFY2(TestSupport::allRussian(text) && !text.contains(QRegularExpression(QStringLiteral("\\d"))),
                         qPrintable(QStringLiteral("errno %1: %2").arg(error).arg(text)));
            }
        }
        QCOMPARE(TextFile::failureText(EACCES, Records::fileName, TextFile::About::ReadingFile),
                 QStringLiteral("нет прав на чтение"));
        QCOMPARE(TextFile::failureText(EXDEV, Records::fileName, TextFile::About::Folder),
                 QStringLiteral("best.pib лежит на другой файловой системе, чем папка с ним"));
    }

    // A save gives the new file the old one's permissions, whatever they were; a file
    // made anew gets the usual ones the player's umask leaves.
    void permissionsKept_data()
    {
        QTest::addColumn<int>("mode"); // -1: no file before
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("after");
        QTest::newRow("0604 stays 0604") << 0604 << 022 << 0604;
        QTest::newRow("0640 stays 0640 under umask 077") << 0640 << 077 << 0640;
        QTest::newRow("0666 stays 0666 under umask 022") << 0666 << 022 << 0666;
        QTest::newRow("new file under umask 022") << -1 << 022 << 0644;
        QTest::newRow("new file under umask 077") << -1 << 077 << 0600;
    }

    void permissionsKept()
    {
        QFETCH(int, mode);
        QFETCH(int, umask);
        QFETCH(int, after);
        if (mode >= 0) {
            TestSupport::writeBytes(Records::fileName, defaultFile);
            QCOMPARE(::chmod("best.pib", mode_t(mode)), 0);
        }
        const mode_t saved = ::umask(mode_t(umask));
        const std::optional<QString> failure = Records::WriteRecords(defaultRecords);
        ::umask(saved);
        QCOMPARE(failure, std::nullopt);
        struct stat st;
        QCOMPARE(::stat("best.pib", &st), 0);
        QCOMPARE(int(st.st_mode & 07777), after);
        QCOMPARE(m_fresh->cwd.files(), QStringList{Records::fileName});
    }

    // Temporary files a killed save left are taken away by the next save, however new;
    // the player's own files beside best.pib stay, whatever their names and age, and so
    // does a temporary file that a save in another process holds locked.
    void leftoversOfAKilledSave()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
        const QStringList players{"best.pib.Backup", "best.pib.copy01", "best.pib.2024ok", "best.pib.Ab3dE9",
                                  "best.pib.backup", "set.pib.sdvigayka-save.Q1w2E3"};
        const QStringList killed{"best.pib.sdvigayka-save.Ab3dE9", "best.pib.sdvigayka-save.000000"};
        const QString running = QStringLiteral("best.pib.sdvigayka-save.Run123");
        for (const QString &name : players + killed + QStringList{running}) {
            TestSupport::writeBytes(name, "Zubrik, 73\r\n");
            QFile file(name);
            if (name != killed.last())
                QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
        }
        // A second process holds the lock, as a save in another copy of the game does.
        QProcess holder;
        holder.start(QStringLiteral("flock"), {running, QStringLiteral("sleep"), QStringLiteral("60")});
        QVERIFY2(holder.waitForStarted(), "flock(1) cannot be started");
        const auto cleanUp = qScopeGuard([&holder] { ::kill(pid_t(holder.processId()), SIGTERM); holder.waitForFinished(); });
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
                const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                ::close(fd);
                return held;
            }(),
            10000);

        QVERIFY(!Records::WriteRecords(defaultRecords));
        QStringList expected = players + QStringList{"best.pib", running};
        expected.sort();
        QCOMPARE(m_fresh->cwd.files(), expected);
        for (const QString &name : players)
            QCOMPARE(TestSupport::readBytes(name), QByteArray("Zubrik, 73\r\n"));
    }

    // Each recovery of a damaged file keeps it as the newest copy; the older copies move
    // down one place and the oldest of three goes. A file a copy already holds, and an
    // empty file, add none.
    void backupGenerations()
    {
        const auto damage = [this](const QByteArray &bytes) {
            TestSupport::writeBytes(Records::fileName, bytes);
            Records::LoadRecords(nullptr);
            return TestSupport::readBytes(Records::fileName) == defaultFile;
        };
        const auto copies = [] {
            QList<QByteArray> kept;
            for (int age = 0; age < 4; ++age) {
                const QString name = age == 0 ? Records::backupName : Records::backupName + u'.' + QString::number(age);
                kept << (QFile::exists(name) ? TestSupport::readBytes(name) : QByteArray("-"));
            }
            return kept;
        };
        QVERIFY(damage("one"));
        QVERIFY(damage("two"));
        QCOMPARE(copies(), (QList<QByteArray>{"two", "one", "-", "-"}));
        QVERIFY(damage("two"));
        QVERIFY(damage("one"));
        QVERIFY(damage(""));
        QCOMPARE(copies(), (QList<QByteArray>{"two", "one", "-", "-"}));
        QVERIFY(damage("three"));
        QVERIFY(damage("four"));
        QCOMPARE(copies(), (QList<QByteArray>{"four", "three", "two", "-"}));
        QCOMPARE(m_fresh->cwd.files().size(), 4);
    }

    // In a folder without write permission, as an ordinary user. The rows: no table at
    // all; a table the player may not write either; a table the player may write,
    // which is written where it stands.
    void readOnlyFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("after");
        const QString noRights = saveFailure + QStringLiteral("нет прав на запись в папку.\r\n");
        const QByteArray withAnn = "Zubrik, 73\r\nAnn, 95\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n";
        QTest::newRow("no best.pib")
            << "none"
            << QStringList{QStringLiteral("Информация: файл лучших результатов Best.pib\r\nне найден, а новый создать нельзя: "
                                          "нет прав на запись в папку. Пока что в игре действует таблица по умолчанию."),
                           noRights + unsavedShown}
            << QByteArray();
        QTest::newRow("read-only best.pib")
            << "read-only" << QStringList{saveFailure + "файл best.pib защищён от записи.\r\n" + fileAsItWas} << defaultFile;
        QTest::newRow("writable best.pib: written where it stands") << "writable" << QStringList() << withAnn;
    }

    void readOnlyFolder()
    {
        if (TestSupport::ranAsOrdinaryUser())
            return;
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, after);
        if (file != u"none") {
            TestSupport::writeBytes(Records::fileName, defaultFile);
            if (file == u"read-only")
                QVERIFY(QFile::setPermissions(Records::fileName, QFile::ReadOwner));
        }
        QVERIFY(QFile::setPermissions(m_fresh->cwd.path(), QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(QStringLiteral("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user may write into a folder without write permission");
        }

        QStringList entered;
        TestSupport::whenModal([&entered](QWidget *modal) {
            auto *entry = qobject_cast<Form6 *>(modal);
            if (!entry) {
                static_cast<QDialog *>(modal)->done(0);
                return;
            }
            entered << "Form6";
            entry->text1()->setText("Ann");
            entry->Command1Click();
        });
        finishGame(95);
        QCOMPARE(entered, QStringList{"Form6"});
        QCOMPARE(messageTexts(), expected);
        for (const QString &text : messageTexts())
            QVERIFY2(TestSupport::allRussian(text), qPrintable(text));
        QCOMPARE(TestSupport::readBytes(Records::fileName), after);

        // The records window shows the new record, then and for the rest of the run.
        QList<Form3 *> shown = visibleRecordWindows();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(labelText(shown[0], QStringLiteral("nik2")), QStringLiteral("Ann"));
        shown[0]->close();
        QString again;
        TestSupport::whenModal([&again](QWidget *modal) {
            again = labelText(modal, QStringLiteral("nik2")) + labelText(modal, QStringLiteral("o2"));
            static_cast<QDialog *>(modal)->done(0);
        });
        m_form->morClick();
        QCOMPARE(again, QStringLiteral("Ann95"));
        QCOMPARE(messageTexts(), expected);
    }

    // A logout (SIGTERM, or SIGHUP, or Ctrl+C's SIGINT) while the new-record window is
    // open: the record is saved under the name as it stands in the box, the window
    // closes, and the game ends as "Выход" ends it. The signal is a real one, sent to
    // this process and taken by the game's own handler.
    void signalKeepsTheRecord_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("SIGTERM") << int(SIGTERM) << "Ann" << QByteArray("Ann, 95\r\n");
        QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("Вася") << vasya + ", 95\r\n";
        QTest::newRow("SIGINT") << int(SIGINT) << "An" << QByteArray("An, 95\r\n");
        // OK refuses an empty name, so the end stores the box's first name rather than
        // a line no OK could have written.
        QTest::newRow("SIGTERM with the box emptied") << int(SIGTERM) << "" << nikto + ", 95\r\n";
    }

    void signalKeepsTheRecord()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        TestSupport::writeBytes(Records::fileName, defaultFile);
        struct sigaction before = {};
        QCOMPARE(::sigaction(signalNumber, nullptr, &before), 0);
        const std::unique_ptr<QuitSignals> quit = endOnQuitSignals(*m_form);
        QStringList seen;
        TestSupport::whenModal([&](QWidget *modal) {
            auto *entry = qobject_cast<Form6 *>(modal);
            seen << QString::fromLatin1(modal->metaObject()->className());
            if (!entry) {
                static_cast<QDialog *>(modal)->done(0);
                return;
            }
            entry->text1()->selectAll();
            QTest::keyClick(entry->text1(), Qt::Key_Backspace);
            typeText(entry->text1(), typed);
            ::kill(::getpid(), signalNumber);
        });
        finishGame(95);

        QCOMPARE(seen, QStringList{"Form6"});
        QCOMPARE(TestSupport::readBytes(Records::fileName),
                 "Zubrik, 73\r\n" + line + "Doom , 107\r\nKiller , 146\r\nComet , 210\r\n");
        QCOMPARE(m_form->module().RecTime(2), std::int16_t(95));
        QVERIFY(visibleRecordWindows().isEmpty());
        QCOMPARE(messageTexts(), QStringList());
        // The game is on its way out: a loop started now ends at once.
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), -1);
        // The rest of the tests need the application back from its way out.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // The game's handler stays while the game ends: a second signal changes nothing.
        struct sigaction now = {};
        QCOMPARE(::sigaction(signalNumber, nullptr, &now), 0);
        QVERIFY(now.sa_handler != before.sa_handler);
        ::kill(::getpid(), signalNumber);
        QCoreApplication::processEvents();
        QCOMPARE(TestSupport::readBytes(Records::fileName),
                 "Zubrik, 73\r\n" + line + "Doom , 107\r\nKiller , 146\r\nComet , 210\r\n");
    }

    // A record whose save failed (the disk lost the bytes) goes into best.pib on every way
    // the game ends once the disk takes it again; where it still cannot, "Выход" says so
    // once, and every other end leaves one line on standard error.
    void failedSaveKeptOnTheWayOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("roomAgain");
        for (const char *way : {"SIGTERM", "Выход", "the window closed", "the session's end"}) {
            QTest::addRow("%s, the disk mended", way) << QString::fromUtf8(way) << true;
            QTest::addRow("%s, the disk still failing", way) << QString::fromUtf8(way) << false;
        }
    }

    void failedSaveKeptOnTheWayOut()
    {
        QFETCH(QString, way);
        QFETCH(bool, roomAgain);
        TestSupport::writeBytes(Records::fileName, defaultFile);
        const std::unique_ptr<QuitSignals> quit = endOnQuitSignals(*m_form);
        failTheSync = true;
        const auto syncBack = qScopeGuard([] { failTheSync = false; });
        nameTheRecord(QStringLiteral("Ann"));
        finishGame(95);
        QCOMPARE(TestSupport::readBytes(Records::fileName), defaultFile);
        QCOMPARE(messageTexts().size(), 1);
        failTheSync = !roomAgain;

        // What the game writes on standard error meanwhile, into a file.
        QTemporaryFile errors;
        QVERIFY(errors.open());
        std::fflush(stderr);
        const int savedErr = ::dup(2);
        ::dup2(errors.handle(), 2);
        auto errBack = qScopeGuard([savedErr] {
            std::fflush(stderr);
            ::dup2(savedErr, 2);
            ::close(savedErr);
        });
        if (way == u"SIGTERM") {
            ::kill(::getpid(), SIGTERM);
        } else if (way == u"Выход") {
            QTimer::singleShot(0, m_form.get(), [this] { m_form->mfvClick(); });
        } else if (way == u"the window closed") {
            QTimer::singleShot(0, m_form.get(), [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    w->close();
            });
        } else {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        QCOMPARE(QCoreApplication::exec(), 0);
        // The rest of the tests need the application back from its way out.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        errBack.dismiss();
        std::fflush(stderr);
        ::dup2(savedErr, 2);
        ::close(savedErr);
        errors.seek(0);

        const QByteArray withAnn = "Zubrik, 73\r\nAnn, 95\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n";
        QCOMPARE(TestSupport::readBytes(Records::fileName), roomAgain ? withAnn : defaultFile);
        const QStringList texts = messageTexts();
        const QByteArray written = errors.readAll();
        if (roomAgain || way == u"Выход")
            QCOMPARE(written, QByteArray());
        else
            QVERIFY2(written.startsWith("sdvigayka: Не удалось сохранить таблицу рекордов: ") && written.count('\n') == 1,
                     written.constData());
        if (!roomAgain && way == u"Выход") {
            QCOMPARE(texts.size(), 2);
            QVERIFY2(texts[1].startsWith(saveFailure) && texts[1].endsWith(QStringLiteral("\r\nНовый рекорд не сохранён.")),
                     qPrintable(texts[1]));
        } else {
            QCOMPARE(texts.size(), 1);
        }
    }

    // As the game ends, a time goes in only when it beats the fifth: an equal one is no
    // record, as it opens no window when the game ends.
    void onTheWayOutAgainstTheFifth_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("written");
        QTest::newRow("one below the fifth") << 250 << true;
        QTest::newRow("equal to the fifth") << 251 << false;
        QTest::newRow("above the fifth") << 252 << false;
    }

    void onTheWayOutAgainstTheFifth()
    {
        QFETCH(int, time);
        QFETCH(bool, written);
        TestSupport::writeBytes(Records::fileName, defaultFile);
        Records::Keeper keeper;
        Table table = keeper.load(nullptr);
        QVERIFY(!keeper.saveOnTheWayOut(table, {"Ann", std::int16_t(time)}));
        QCOMPARE(TestSupport::readBytes(Records::fileName),
                 written ? defaultFile.left(defaultFile.indexOf("Owl")) + "Ann, " + QByteArray::number(time) + "\r\n" : defaultFile);
    }

    // Every byte of code page 1251 reads as its character and is written back as the same
    // byte, Ё (0xA8) and ё (0xB8) among them; a name with them goes through best.pib whole.
    void codePage1251RoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = TextFile::fromCp1251(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(TextFile::toCp1251(text), all);
        const struct { unsigned char byte; char16_t character; } marks[] = {
            {0xA8, u'Ё'}, {0xB8, u'ё'}, {0xC0, u'А'}, {0xE0, u'а'}, {0xFF, u'я'}, {0xC5, u'Е'}, {0xE5, u'е'},
            {0x88, u'€'}, {0xB9, u'№'}, {0x98, u'\u0098'}, {0xA0, u'\u00a0'}, {0x41, u'A'},
        };
        for (const auto &mark : marks)
            QCOMPARE(text.at(mark.byte), QChar(mark.character));
        const Record yo{QStringLiteral("Ёжик ёж"), 95};
        QVERIFY(!Records::WriteRecords(Records::insertRecord(defaultRecords, yo)));
        QCOMPARE(TestSupport::readBytes(Records::fileName).left(10), QByteArray("Zubrik, 73"));
        QCOMPARE(Records::ReadRecordsFile()->at(1), yo);
        QVERIFY(TestSupport::readBytes(Records::fileName).contains("\xa8\xe6\xe8\xea \xb8\xe6,"));
    }

    // The quit signals' handlers as the watch over them goes: after a signal has started
    // the game's end, any more of them (a logout sends several) are ignored, or they would
    // end it by force while it winds down; with none received, they are as before.
    void quitSignalsTornDown_data()
    {
        QTest::addColumn<bool>("received");
        QTest::newRow("after a signal") << true;
        QTest::newRow("with none") << false;
    }

    void quitSignalsTornDown()
    {
        QFETCH(bool, received);
        constexpr int numbers[] = {SIGTERM, SIGHUP, SIGINT};
        struct sigaction before[3] = {};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(::sigaction(numbers[i], nullptr, &before[i]), 0);
        const auto back = qScopeGuard([&before, &numbers] {
            for (int i = 0; i < 3; ++i)
                ::sigaction(numbers[i], &before[i], nullptr);
        });
        auto quit = std::make_unique<QuitSignals>();
        int told = 0;
        QObject::connect(quit.get(), &QuitSignals::received, [&told] { ++told; });
        if (received) {
            ::kill(::getpid(), SIGTERM);
            QTRY_COMPARE(told, 1);
        }
        quit.reset();
        for (int i = 0; i < 3; ++i) {
            struct sigaction now = {};
            QCOMPARE(::sigaction(numbers[i], nullptr, &now), 0);
            if (received)
                QVERIFY(now.sa_handler == SIG_IGN);
            else
                QVERIFY(now.sa_handler == before[i].sa_handler);
        }
        if (received) {
            // One more, as the game winds down: this process goes on.
            ::kill(::getpid(), SIGTERM);
            ::kill(::getpid(), SIGHUP);
            QCoreApplication::processEvents();
        }
        QCOMPARE(told, received ? 1 : 0);
    }

    // A modal window nobody answers fails its test within seconds, saying which window it
    // was, rather than holding it to ctest's limit: this program, run with the case
    // below alone and the watch shortened, must end failed and name the box.
    void unansweredModalEndsItsTest()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SDVIG_UNANSWERED_MODAL_MS"), QStringLiteral("500"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("modalNobodyAnswers")});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : TestRecords::modalNobodyAnswers() a modal window nobody answered")),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("QMessageBox \"Информация\": nobody answers this")), qPrintable(output));
    }

    // Only for the case above: a message box that nobody answers.
    void modalNobodyAnswers()
    {
        if (!qEnvironmentVariableIsSet("SDVIG_UNANSWERED_MODAL_MS"))
            return;
        QMessageBox::information(m_form.get(), Platform::messageTitle, QStringLiteral("nobody answers this"));
    }

    // The lock holds off a second holder in a folder the players may read and in one they
    // may write but not read (no lock can be had on the folder there: the file's own holds).
    void lockHolds_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::newRow("folder of mode 777") << 0777;
        QTest::newRow("folder of mode 333") << 0333;
    }

    void lockHolds()
    {
        QFETCH(int, folderMode);
        if (folderMode == 0333 && TestSupport::ranAsOrdinaryUser())
            return;
        TestSupport::writeBytes(Records::fileName, defaultFile);
        QCOMPARE(::chmod(".", mode_t(folderMode)), 0);
        const auto back = qScopeGuard([] { ::chmod(".", 0700); });
        std::optional<TextFile::SaveLock> first(std::in_place, Records::fileName);
        QVERIFY(first->held());
        bool waited = false;
        const TextFile::SaveLock second(Records::fileName, [&](const std::function<bool()> &over) {
            waited = true;
            QVERIFY(!over());
            first.reset();
            while (!over())
                QThread::msleep(1);
        });
        QVERIFY(waited);
        QVERIFY(second.held());
    }

    // A replace puts nothing in place of a file other than the one its table was read
    // from: a file made, replaced or written over since is left as it stands.
    void replacesOnlyTheFileRead_data()
    {
        QTest::addColumn<bool>("thereBefore");
        QTest::addColumn<QString>("since");
        QTest::addColumn<bool>("written");
        QTest::newRow("no file, none since") << false << "" << true;
        QTest::newRow("no file, one made since") << false << "made" << false;
        QTest::newRow("the file as read") << true << "" << true;
        QTest::newRow("the file replaced since") << true << "replaced" << false;
        QTest::newRow("the file written over since") << true << "written over" << false;
    }

    void replacesOnlyTheFileRead()
    {
        QFETCH(bool, thereBefore);
        QFETCH(QString, since);
        QFETCH(bool, written);
        const QByteArray other = "Ann, 95\r\nb, 200\r\nc, 300\r\nd, 400\r\ne, 500\r\n";
        if (thereBefore)
            TestSupport::writeBytes(Records::fileName, defaultFile);
        TextFile::Expected expected;
        expected.bytes = TextFile::read(Records::fileName, nullptr, &expected.id);
        QCOMPARE(expected.id.exists, thereBefore);
        if (since == u"made" || since == u"replaced") {
            QVERIFY(!TextFile::replace(Records::fileName, other));
        } else if (since == u"written over") {
            QFile file(Records::fileName);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(other), other.size());
        }
        const QByteArray before = thereBefore || !since.isEmpty() ? TestSupport::readBytes(Records::fileName) : QByteArray();
        bool changed = true;
        const std::optional<QString> failure = TextFile::replace(Records::fileName, "x, 1\r\n", &expected, &changed);
        QCOMPARE(!failure, written);
        QCOMPARE(changed, !written);
        QCOMPARE(TestSupport::readBytes(Records::fileName), written ? QByteArray("x, 1\r\n") : before);
        QCOMPARE(m_fresh->cwd.files(), QStringList{Records::fileName});
    }

    // The display lost while a save waits for another copy of the game: Qt ends the
    // program from inside the wait, which never returns to the save, so the end saves its
    // record, once, as soon as the other copy lets go.
    void displayLostWhileASaveWaits()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        OtherCopy holder;
        QVERIFY2(holder.started(), "flock(1) cannot be started");
        QTRY_VERIFY_WITH_TIMEOUT(OtherCopy::holdsTheFolder(), 10000);
        std::optional<QString> failure = QStringLiteral("not ended");
        m_fresh->platform.onWait = [&] {
            holder.letGo();
            failure = m_form->module().KeepRecordsBeforeExit();
        };
        nameTheRecord(QStringLiteral("Ann"));
        finishGame(95);
        m_fresh->platform.onWait = nullptr;
        QCOMPARE(m_fresh->platform.waits, 1);
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(TestSupport::readBytes(Records::fileName),
                 QByteArray("Zubrik, 73\r\nAnn, 95\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n"));
        QCOMPARE(messageTexts(), QStringList());
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *records = qobject_cast<Form3 *>(w))
                records->close();
        }
    }

    // Another copy of the game holds best.pib as OK is pressed: the game's windows go on
    // (timers run, the board repaints), and a few seconds on the player is told in a box
    // that goes by itself once the other copy lets go; then the record is saved.
    void waitForAnotherCopy()
    {
        TestSupport::writeBytes(Records::fileName, defaultFile);
        QtPlatform desktop;
        Platform::install(&desktop);
        const auto fakeBack = qScopeGuard([this] { Platform::install(&m_fresh->platform); });
        OtherCopy holder;
        QVERIFY2(holder.started(), "flock(1) cannot be started");
        QTRY_VERIFY_WITH_TIMEOUT(OtherCopy::holdsTheFolder(), 10000);

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        PaintCounter paints;
        m_form->installEventFilter(&paints);
        QString told;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !told.isEmpty())
                return;
            told = box->text();
            // The box has no button, and Esc leaves it up.
            QCOMPARE(box->buttons().size(), 0);
            QTest::keyClick(box, Qt::Key_Escape);
            QVERIFY(box->isVisible());
            m_form->update();
            holder.letGo();
        });
        TestSupport::whenModal([&](QWidget *modal) {
            auto *entry = qobject_cast<Form6 *>(modal);
            QVERIFY(entry);
            look.start(10);
            QTest::mouseClick(entry->findChild<QPushButton *>(), Qt::LeftButton);
        });
        finishGame(95);

        QCOMPARE(told, QStringLiteral("Таблицу рекордов сейчас записывает другая копия игры.\r\nПодождите немного."));
        QVERIFY(ticks > 0);
        QVERIFY(paints.count > 0);
        QCOMPARE(TestSupport::readBytes(Records::fileName),
                 "Zubrik, 73\r\n" + nikto + ", 95\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n");
        QCOMPARE(messageTexts(), QStringList());
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *records = qobject_cast<Form3 *>(w))
                records->close();
        }
    }

    // The desktop's information box looks and behaves as QMessageBox::information's own:
    // the same picture, place, default button and focus. The one closed last stays,
    // hidden, until the next box is made, and only that one.
    void informationBoxAsQtsOwn()
    {
        QtPlatform desktop;
        struct Seen
        {
            QImage picture;
            QPoint place;
            QString focus;
            QString defaultButton;
        };
        const auto lookAndClose = [](Seen &seen) {
            TestSupport::whenModal([&seen](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                const QWidget *focus = box->focusWidget();
                seen = {box->grab().toImage(), box->pos(), focus ? QString::fromLatin1(focus->metaObject()->className()) : QString(),
                        box->defaultButton() ? box->defaultButton()->text() : QString()};
                QTest::keyClick(box, Qt::Key_Return);
            });
        };
        Seen own, qts;
        lookAndClose(own);
        desktop.information(m_form.get(), Platform::messageTitle, lostFileText);
        lookAndClose(qts);
        QMessageBox::information(m_form.get(), Platform::messageTitle, lostFileText);
        QVERIFY(!own.picture.isNull() && !own.focus.isEmpty() && !own.defaultButton.isEmpty());
        QCOMPARE(own.picture, qts.picture);
        QCOMPARE(own.place, qts.place);
        QCOMPARE(own.focus, qts.focus);
        QCOMPARE(own.defaultButton, qts.defaultButton);
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        const QList<QMessageBox *> kept = m_form->findChildren<QMessageBox *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept[0]->isHidden());
        QPointer<QMessageBox> first = kept[0];
        Seen again;
        lookAndClose(again);
        desktop.information(m_form.get(), Platform::messageTitle, lostFileText);
        QVERIFY(first.isNull());
        QCOMPARE(again.picture, own.picture);
        QCOMPARE(m_form->findChildren<QMessageBox *>(Qt::FindDirectChildrenOnly).size(), 1);
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("main");

        QTest::newRow("2970, 2640") << QPoint(2970, 2640);
        QTest::newRow("top-left corner") << QPoint(0, 0);
        QTest::newRow("moved right and down") << QPoint(6000, 4500);
    }

    void placement()
    {
        QFETCH(QPoint, main);
        TestSupport::writeBytes(Records::fileName, defaultFile);
        m_form->move(Twips::point(main.x(), main.y()));
        QCOMPARE(m_form->pos(), Twips::point(main.x(), main.y()));
        const QPoint expected = Twips::point(main.x() + 1100, main.y() + 1050);

        QPoint records;
        TestSupport::whenModal([&records](QWidget *modal) {
            records = modal->pos();
            static_cast<QDialog *>(modal)->done(0);
        });
        m_form->morClick();
        QCOMPARE(records, expected);

        Form6 entry(m_form->module(), m_form.get());
        entry.show();
        QCOMPARE(entry.pos(), expected);
        entry.done(QDialog::Accepted);
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
