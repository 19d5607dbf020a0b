/*
 * Builds the surroundings of a test case, finds and drives the window's controls, and keeps an
 * unanswered modal window from stalling a run. init() starts the modal watch, enters an empty
 * folder, installs the fake platform and may show the main window; cleanup() takes these down with
 * the window before its folder. Between the two, tests reach controls by object name and send
 * mouse events to the widget in front. Answers to modal windows come from timers owned by the
 * application, so they work while exec() holds the test's own code. Cases about file permissions
 * can be handed to a child process that is not root.
 */
#include "support/testsupport.h"

#include "records/loadrecords.h"
#include "shared/module1.h"
#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "windows/form1.h"
#include "controls/newbutton.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <unistd.h>

namespace TestSupport {

TempCwd::TempCwd() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

TempCwd::~TempCwd()
{
    // Runs before m_dir is destroyed, so the process has left the folder by the time it is
    // removed.
    QDir::setCurrent(m_previous);
}

QStringList TempCwd::files() const
{
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

FreshStart::FreshStart() = default;

std::unique_ptr<Form1> shownMainWindow()
{
    auto form = std::make_unique<Form1>();
    // The unique_ptr owns the form; deleting itself on close would destroy it twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    return form;
}

QObject *namedControl(const QObject *window, const char *name, const QMetaObject &type)
{
    // Objects of another type may share the name, so the search goes on until one casts to the
    // asked type. That check is what makes the static_cast in control() valid.
    for (QObject *found : window->findChildren<QObject *>(QString::fromLatin1(name))) {
        if (type.cast(found))
            return found;
    }
    qFatal("%s has no %s named %s", window->metaObject()->className(), type.className(), name);
}

BoardView *frame1(const Form1 *form)
{
    return control<BoardView>(form, "Frame1");
}

ClockDisplay *frame2(const Form1 *form)
{
    return control<ClockDisplay>(form, "Frame2");
}

NewButton *frame3(const Form1 *form)
{
    return control<NewButton>(form, "Frame3");
}

QTimer *timer1(const Form1 *form)
{
    return control<QTimer>(form, "Timer1");
}

QAction *menuItem(const Form1 *form, const char *name)
{
    return control<QAction>(form, name);
}

QMenuBar *menuBar(const Form1 *form)
{
    QMenuBar *bar = form->findChild<QMenuBar *>();
    if (!bar)
        qFatal("the main window has no menu bar");
    return bar;
}

QWidget *clientArea(const Form1 *form)
{
    return frame1(form)->parentWidget();
}

const Game::Session &session(Form1 *form)
{
    return form->module().session;
}

QPoint pieceCentre(const Form1 *form, int piece)
{
    const BoardView *view = frame1(form);
    return view->mapTo(form, view->centreOf(piece));
}

Module1::BoardColours shownColours(const Form1 *form)
{
    return {frame1(form)->cellColours(), frame2(form)->background(), frame3(form)->background()};
}

WindowTest::WindowTest(Opens opens) : m_opens(opens) {}

// Defined here, where Form1 is a complete type: the header only declares it, and unique_ptr needs
// the whole class to delete it.
WindowTest::~WindowTest() = default;

namespace {

// A modal window nobody answers would hold its test until ctest's limit, minutes on: one
// that stands this long fails the test, naming it, and is closed so that the test ends.
// The watch's own test shortens it (SDVIG_UNANSWERED_MODAL_MS).
int unansweredModalMs()
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("SDVIG_UNANSWERED_MODAL_MS", &ok);
    // Unset, not a number, zero or negative: all give 15 seconds.
    return ok && set > 0 ? set : 15000;
}

void watchModals(QTimer &watch)
{
    // A QPointer goes null when its window is destroyed, so a later window at the same address is
    // timed from its own start.
    auto seen = std::make_shared<QPointer<QWidget>>();
    auto since = std::make_shared<QElapsedTimer>();
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, &watch, [seen, since] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            *seen = nullptr;
            return;
        }
        if (*seen != modal) {
            *seen = modal;
            since->start();
            return;
        }
        // Checked every 100 ms, so the limit is overrun a little: with 250, the window goes at
        // about 300 ms after it was first seen.
        if (since->elapsed() < unansweredModalMs())
            return;
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = QStringLiteral(": ") + box->text();
        QTest::qFail(qPrintable(QStringLiteral("a modal window nobody answered stood %1 ms, closed by the test's watch: %2 \"%3\"%4")
                                    .arg(unansweredModalMs())
                                    .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), text)),
                     __FILE__, __LINE__);
        *seen = nullptr;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    });
    watch.start();
}

}

void WindowTest::init()
{
    // Before anything else, since waiting for the window and started() may already run the event
    // loop.
    watchModals(m_modalWatch);
    m_fresh = std::make_unique<FreshStart>();
    if (m_opens == Opens::mainWindow) {
        m_form = shownMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    started();
}

void WindowTest::cleanup()
{
    m_modalWatch.stop();
    // The same timer serves every case; without this each init() would add one more watching slot.
    m_modalWatch.disconnect();
    // The window, folder and platform still exist here, so an override may use them.
    ending();
    cancelWhenModal();
    m_form.reset();
    // Windows that closed themselves go now, before their folder does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A case may have taken away the rights to its folder, and it could not be emptied and removed
    // without them.
    QFile::setPermissions(m_fresh->cwd.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_fresh.reset();
}

void playOnFor(Form1 &form, int ticks)
{
    form.mxnnClick();
    // Calls the tick handler directly, so no real seconds pass.
    for (int i = 0; i < ticks; ++i)
        form.Timer1Timer();
}

bool ranAsOrdinaryUser()
{
    if (::geteuid() != 0)
        return false;
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"), {"/usr/sbin", "/sbin", "/usr/bin"});
    if (runuser.isEmpty()) {
        QTest::qSkip("run by root, and runuser is missing to run this as an ordinary user", __FILE__, __LINE__);
        return true;
    }
    // nobody may not be let into the build folder: the copy is put where it may.
    static QTemporaryDir place;
    // Filled only once the copy and both permissions are in place; later calls in this process
    // reuse it.
    static QString copy;
    if (copy.isEmpty()) {
        const QString program = place.path() + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                        | QFile::ReadOther | QFile::ExeOther;
        if (QFile::copy(QCoreApplication::applicationFilePath(), program) && QFile::setPermissions(place.path(), open)
            && QFile::setPermissions(program, open))
            copy = program;
    }
    // Gives the child's exit code, or -1 if it did not start, crashed or ran past two minutes.
    const auto run = [&](const QStringList &arguments, QString *output) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These may point to places that belong to root and are closed to nobody.
        for (const char *name : {"TMPDIR", "XDG_RUNTIME_DIR", "XAUTHORITY"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), place.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(place.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(runuser, QStringList{"-u", "nobody", "--", copy} + arguments);
        const bool finished = child.waitForFinished(120000);
        if (output)
            *output = QString::fromUtf8(child.readAll());
        return finished && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    };
    // -functions only lists the tests, a cheap proof that the copy starts as nobody.
    if (copy.isEmpty() || run({QStringLiteral("-functions")}, nullptr) != 0) {
        QTest::qSkip("run by root, and this test program cannot be run as the user nobody here", __FILE__, __LINE__);
        return true;
    }
    // QTest takes one row as function:tag, for example labels:title. In the child the user is not
    // root, so the function goes on to its body instead of starting another child.
    QString which = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag(); tag && *tag)
        which += u':' + QString::fromUtf8(tag);
    QString output;
    if (run({which}, &output) != 0)
        QTest::qFail(qPrintable(QStringLiteral("as the user nobody:\n") + output), __FILE__, __LINE__);
    return true;
}

bool allRussian(QString text)
{
    // The longest name goes first: removing best.pib from best.pib.bak would leave the Latin
    // letters of .bak.
    for (const char *name : {"best.pib.bak", "best.pib", "Best.pib", "set.pib"})
        text.remove(QString::fromLatin1(name));
    for (QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return false;
    }
    return true;
}

QByteArray readBytes(const QString &name)
{
    // A missing file and an empty one both give an empty array.
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &name, const QByteArray &bytes)
{
    // A fixture that did not land would let the case pass on a file it never saw.
    QFile f(name);
    // write() may only fill a buffer; flush() brings out a failure to store it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        QTest::qFail(qPrintable(QStringLiteral("cannot write the fixture %1: %2").arg(name, f.errorString())),
                     __FILE__, __LINE__);
}

void whenModal(std::function<void(QWidget *modal)> act, int timeoutMs)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("whenModal"));
    // Counts checks, not measured time: with 5000 it gives up quietly at check 5001, later than
    // five seconds if the loop is busy.
    auto waited = std::make_shared<int>(0);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, waited, timeoutMs] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before act, which may run an event loop of its own and would otherwise be
            // called again. The timer is still emitting, hence deleteLater().
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (++*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
        // The first check comes at the next pass of the loop, later ones a millisecond apart. On a
        // timer stopped above this does not start it again.
        timer->setInterval(1);
    });
    timer->start();
}

void cancelWhenModal()
{
    qDeleteAll(qApp->findChildren<QTimer *>(QStringLiteral("whenModal"), Qt::FindDirectChildrenOnly));
}

namespace {
// Rewrites point into the coordinates of the widget it returns: over a child at (10, 20), (15, 25)
// becomes (5, 5). With no child there, the window itself and the point unchanged.
QWidget *frontAt(QWidget *window, QPoint &point)
{
    QWidget *target = window->childAt(point);
    if (!target)
        return window;
    point = target->mapFrom(window, point);
    return target;
}
}

void clickAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    QWidget *target = frontAt(window, point);
    QTest::mouseClick(target, button, {}, point);
    // Delivers calls the click queued, so the caller sees their outcome.
    QCoreApplication::sendPostedEvents();
}

void pressAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    QWidget *target = frontAt(window, point);
    // Posted events are left waiting here, unlike after a click or a release.
    QTest::mousePress(target, button, {}, point);
}

void releaseAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    // Looked up anew: if another widget has come in front since the press, that one gets the
    // release.
    QWidget *target = frontAt(window, point);
    QTest::mouseRelease(target, button, {}, point);
    QCoreApplication::sendPostedEvents();
}

}
