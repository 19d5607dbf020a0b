#pragma once

#include "shared/module1.h"
#include "support/fakeplatform.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class BoardView;
class ClockDisplay;
class Form1;
class NewButton;
class QAction;
class QMenuBar;
class QWidget;

namespace TestSupport {

// The one sound the game plays, named as the tests expect to hear it asked for.
inline const QString soundResource = QStringLiteral(":/sounds/5.wav");

// The game keeps its files in the current folder: each test case gets a fresh, empty one.
class TempCwd
{
public:
    TempCwd();
    ~TempCwd();
    QString path() const { return m_dir.path(); }
    QStringList files() const; // every entry of the folder, sorted

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// What every test case starts from: an empty current folder and the fake platform in
// place of the desktop. Each main window brings its own shared variables, at their zero
// start.
struct FreshStart
{
    FreshStart();
    TempCwd cwd;
    FakePlatform platform;
};

// The main window as the game opens it, owned by the test instead of closing itself.
std::unique_ptr<Form1> shownMainWindow();

// A window's control by the name the window's design gives it ("Frame1", "Label1",
// "Timer1", "new1", a menu item such as "mfn"). A control that is not there ends the
// test program at once, naming it.
QObject *namedControl(const QObject *window, const char *name, const QMetaObject &type);
template<typename T = QWidget> T *control(const QObject *window, const char *name)
{
    return static_cast<T *>(namedControl(window, name, T::staticMetaObject));
}

// The main window's controls that the tests look at most.
BoardView *frame1(const Form1 *form);    // the board
ClockDisplay *frame2(const Form1 *form); // the clock
NewButton *frame3(const Form1 *form);    // the NEW button
QTimer *timer1(const Form1 *form);
QAction *menuItem(const Form1 *form, const char *name);
QMenuBar *menuBar(const Form1 *form);
// Everything under the menu bar: the board, NEW, the clock and the two lines.
QWidget *clientArea(const Form1 *form);
// The game under way, as the window's shared variables hold it.
const Game::Session &session(Form1 *form);
// A window point over the middle of a piece's label.
QPoint pieceCentre(const Form1 *form, int piece);
// The colours the board's cells and the two displays are painted in.
Module1::BoardColours shownColours(const Form1 *form);

// The frame of every window test. Each case starts from an empty current folder and the
// fake platform, with the main window shown unless the test opens windows of its own, and
// leaves nothing behind for the next one: no answer waiting for a modal window, no window,
// no folder it made unreadable.
class WindowTest : public QObject
{
    Q_OBJECT
public:
    enum class Opens { nothing, mainWindow };
    explicit WindowTest(Opens opens = Opens::mainWindow);
    ~WindowTest() override;

protected:
    // What a test adds at the end of each case's start, and at the beginning of its end.
    virtual void started() {}
    virtual void ending() {}

    // The shown main window's session and controls.
    const Game::Session &session() const { return TestSupport::session(m_form.get()); }
    BoardView *frame1() const { return TestSupport::frame1(m_form.get()); }
    ClockDisplay *frame2() const { return TestSupport::frame2(m_form.get()); }
    NewButton *frame3() const { return TestSupport::frame3(m_form.get()); }
    QTimer *timer1() const { return TestSupport::timer1(m_form.get()); }
    QAction *menuItem(const char *name) const { return TestSupport::menuItem(m_form.get(), name); }
    QPoint pieceCentre(int piece) const { return TestSupport::pieceCentre(m_form.get(), piece); }

    std::unique_ptr<FreshStart> m_fresh;
    std::unique_ptr<Form1> m_form;

private slots:
    void init();
    void cleanup();

private:
    Opens m_opens;
    // Fails and closes a modal window that nobody answers for long.
    QTimer m_modalWatch;
};

// Starts a game on the board as it stands and lets the clock count the given ticks: the
// one way GameTime gets a value.
void playOnFor(Form1 &form, int ticks);

// Permissions mean nothing to root. Run by root, the current test function (with its
// data row) is run again in a copy of this test program as the user nobody, and its
// verdict is taken over: returns true then, and the caller returns at once. Also true,
// after a skip that says why, when rights cannot be dropped here. Run by anyone else,
// returns false and the caller goes on.
bool ranAsOrdinaryUser();

// Every word of a message in Russian: nothing Latin but the file names.
bool allRussian(QString text);

QByteArray readBytes(const QString &name);
void writeBytes(const QString &name, const QByteArray &bytes);

// Calls act on the next modal window as soon as it is up (from the event loop, so the
// code that opened it with exec() can be driven to its end). Gives up after timeoutMs.
void whenModal(std::function<void(QWidget *modal)> act, int timeoutMs = 5000);
// Drops every whenModal that has not acted yet (call it in cleanup(), so that a failed
// case leaves nothing behind that acts in the next one).
void cancelWhenModal();

// A left click as the player makes it: it reaches whatever control lies in front at
// that point of the window (a lock over the board takes it, not the tile behind), and
// what it leads to is done when this returns, as the event loop does it.
void clickAt(QWidget *window, QPoint point, Qt::MouseButton button = Qt::LeftButton);
// The same with only the press or only the release.
void pressAt(QWidget *window, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void releaseAt(QWidget *window, QPoint point, Qt::MouseButton button = Qt::LeftButton);

}
