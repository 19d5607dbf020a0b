#pragma once

#include "game/session.h"
#include "reader/reader.h"
#include "shared/module1.h"

#include <QWidget>

class BoardView;
class Hint;
class ClockDisplay;
class NewButton;
class QAction;
class QMenuBar;
class QTimer;

// The main window "Сдвигайка": the board, the NEW button, the clock and the menu bar.
// It shows the game session its Module1 holds and hands every input on to it.
class Form1 : public QWidget, private Game::SessionObserver
{
    Q_OBJECT
public:
    // The constructor is the window's load: it runs the start-up sequence.
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // The handlers, by the control and event they belong to.
    void MoveTile(int k);   // click of a tile label q1 ... q15
    void mfnClick();        // "Новая игра", F2, and the NEW button
    void Timer1Timer();     // one tick of the clock
    void mfvClick();        // "Выход", Ctrl+Q
    void monClick();        // "Палитра...", F4
    void mozClick();        // "Звук", F5
    void morClick();        // "Рекордсмены", F3
    void fppClick();        // "Правила игры", F1
    void mpoClick();        // "О программе", F6
    void mxnuClick();       // developer menu: "Скрыть"
    void mxnnClick();       // "Начать игру"
    void mxnutClick();      // "Ускорить таймер" / "Замедлить таймер"
    void mxnutabClick();    // delete best.pib
    void mxnutasClick();    // delete set.pib
    void keyPressed(QChar c); // the developer code

    // The shared variables, the session among them. Everything else of the window is its
    // controls, which go by the names they have in the window's design: Frame1 the board
    // and Label1 its lock, Frame2 the clock, Frame3 the NEW button with new1, Timer1, and
    // the menu items mf ... mxnutas.
    Module1 &module() { return m_module; }

signals:
    void firstPainted();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    void placeMenuBar();
    void loadPalette();
    void LayoutCellFrames();
    void showLock();
    // Takes the colours of the palette window's sample tile onto the board and displays.
    void applySample(const Palette::TileColours &sample);
    QAction *action(const char *name) const;
    const Game::Session &session() const { return m_module.session; }

    // What the session reports, shown.
    void tileSliding(int tile) override;
    void boardChanged() override;
    void lockChanged() override;
    void ticked() override;
    void clockStarted() override;
    void clockStopped() override;
    void paceChanged() override;

    // The session the controls show lives as long as the window; they keep nothing of it.
    Module1 m_module;
    QString m_label2 = QStringLiteral("000");
    QString m_label3;
    // The controls, owned by the window as their parent.
    QMenuBar *m_menuBar;
    QWidget *m_client;
    BoardView *m_boardView;
    ClockDisplay *m_clock;
    NewButton *m_newButton;
    QTimer *m_timer1;
    // The H key's search, which waits unseen until the key is first pressed.
    Hint *m_hint;
    // Let go before the session it follows: the members go last to first.
    Reader::Attached m_reader;
};
