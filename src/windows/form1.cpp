#include "windows/form1.h"

#include "buildsettings.h"
#include "game/arrows.h"
#include "game/clock.h"
#include "records/loadrecords.h"
#include "records/recordsfile.h"
#include "palette/settings.h"
#include "desktop/platform.h"
#include "desktop/twips.h"
#include "reader/reader.h"
#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "controls/controls.h"
#include "windows/closedwindows.h"
#include "windows/endofgame.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/keyboard.h"
#include "controls/newbutton.h"
#include "controls/windowicon.h"
#include "shared/hint.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <chrono>
#include <random>

namespace {

// The menu bar in display order. Depth 0 is a menu of the bar, 1 an item
// in it, 2 an item of the submenu above; an item without a handler that is not a
// separator opens a submenu.
struct MenuRow
{
    const char *name;
    const char *caption;
    const char *shortcut;
    int depth;
    void (Form1::*handler)();
};

constexpr MenuRow menuTable[] = {
    {"mf", "&Файл", "", 0, nullptr},
    {"mfn", "&Новая игра", "F2", 1, &Form1::mfnClick},
    {"mfr1", "-", "", 1, nullptr},
    {"mfv", "&Выход", "Ctrl+Q", 1, &Form1::mfvClick},
    {"mo", "&Опции", "", 0, nullptr},
    {"mon", "Па&литра...", "F4", 1, &Form1::monClick},
    {"moz", "&Звук", "F5", 1, &Form1::mozClick},
    {"mor2", "-", "", 1, nullptr},
    {"mor", "&Рекордсмены", "F3", 1, &Form1::morClick},
    {"mp", "&Помощь", "", 0, nullptr},
    {"fpp", "Пр&авила игры", "F1", 1, &Form1::fppClick},
    {"mpr3", "-", "", 1, nullptr},
    {"mpo", "О про&грамме", "F6", 1, &Form1::mpoClick},
    {"mxn", "Х-Настройки", "", 0, nullptr},
    {"mxnu", "Скрыть", "", 1, &Form1::mxnuClick},
    {"mxnn", "Начать игру", "", 1, &Form1::mxnnClick},
    {"mxnut", "Ускорить таймер", "", 1, &Form1::mxnutClick},
    {"mxnuta", "Удалить", "", 1, nullptr},
    {"mxnutab", Records::fileNameText, "", 2, &Form1::mxnutabClick},
    {"mxnutas", Palette::settingsNameText, "", 2, &Form1::mxnutasClick},
};

// The window's client area under the menu bar, with the two separator lines on it.
class ClientArea : public QWidget
{
public:
    explicit ClientArea(Form1 *form) : QWidget(form), m_form(form) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Controls::buttonFace());
        Controls::paintLine(p, Twips::point(0, 0), Twips::point(3960, 0), Controls::inactiveCaption()); // Line1
        Controls::paintLine(p, Twips::point(0, 15), Twips::point(3960, 15), Controls::scrollBar());    // Line2
        if (!m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(m_form, &Form1::firstPainted, Qt::QueuedConnection);
        }
    }

private:
    Form1 *m_form;
    bool m_painted = false;
};

Game::Random clockSeededRandom()
{
    auto engine = std::make_shared<std::mt19937>(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_module(clockSeededRandom()),
      m_menuBar(new QMenuBar(this)),
      m_client(new ClientArea(this)),
      m_timer1(new QTimer(this)),
      m_hint(new Hint(m_module.session,
                      {[this](int tile, int movesLeft) {
                           if (m_module.session.hintMove(tile, movesLeft) == Game::MoveResult::Solved)
                               EndOfGame(m_module, this);
                       },
                       // A board with no way home refuses the hint as a click beside no
                       // blank is refused, check and all.
                       [this] { MoveTile(0); }},
                      this))
{
    setWindowTitle(QStringLiteral("Сдвигайка"));
    setWindowIcon(gameWindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    m_client->setFixedSize(Twips::size(3975, 3900));

    // Listed back to front: each control lies over the ones made before it.
    m_boardView = new BoardView(m_client);
    m_boardView->setObjectName(QStringLiteral("Frame1"));
    m_boardView->setGeometry(Twips::rect(0, 290, 3975, 3615));
    m_clock = new ClockDisplay(m_client);
    m_clock->setObjectName(QStringLiteral("Frame2"));
    m_clock->setGeometry(Twips::rect(3240, -90, 735, 495));
    m_newButton = new NewButton(m_client);
    m_newButton->setObjectName(QStringLiteral("Frame3"));
    m_newButton->setGeometry(Twips::rect(0, -90, 735, 495));
    m_timer1->setObjectName(QStringLiteral("Timer1"));

    m_timer1->setInterval(Game::intervalMs(session().pace()));
    connect(m_timer1, &QTimer::timeout, this, &Form1::Timer1Timer);
    // A tile's click comes from the event loop, whichever way it was made: the end of a
    // game opens its windows modally from MoveTile, and no mouse, key or screen reader
    // handler is left waiting inside them.
    connect(m_boardView, &BoardView::tileClicked, this, &Form1::MoveTile, Qt::QueuedConnection);
    connect(m_newButton, &NewButton::clicked, this, &Form1::mfnClick);
    buildMenus();
    placeMenuBar();
    m_module.session.addObserver(this);
    m_boardView->showBoard(session().board());
    showLock();
    // The keyboard and the screen reader, which hears what the session reports after the
    // window has shown it.
    Keyboard::keepKeyboard(this);
    m_reader = Reader::followGame(m_boardView, session(), m_menuBar);
    // The board has the keyboard from the start, so a reader begins there.
    m_boardView->setFocusPolicy(Qt::TabFocus);
    m_boardView->setFocus();

    // The start-up sequence.
    m_module.CodePos = 0;
    m_module.SoundOn = 1;
    action("moz")->setChecked(true);
    LayoutCellFrames();
    loadPalette();
}

Form1::~Form1()
{
    // The hint watches the session, which goes with the window's members, before the
    // children would go; so do the windows kept after they closed, which were opened
    // over the session's module.
    delete m_hint;
    qDeleteAll(findChildren<QDialog *>(Qt::FindDirectChildrenOnly));
}

bool Form1::event(QEvent *event)
{
    // The menu bar asks for this when its items change.
    if (event->type() == QEvent::LayoutRequest)
        placeMenuBar();
    return QWidget::event(event);
}

void Form1::placeMenuBar()
{
    // The bar across the top, as tall as its items need at the client area's width, and
    // the window exactly the two high: the player cannot resize it.
    const int width = m_client->width();
    const int height = m_menuBar->heightForWidth(width);
    m_menuBar->setGeometry(0, 0, width, height);
    m_client->move(0, height);
    setFixedSize(width, height + m_client->height());
}

void Form1::buildMenus()
{
    QMenu *menu = nullptr;
    QMenu *submenu = nullptr;
    for (const MenuRow &row : menuTable) {
        const QString caption = QString::fromUtf8(row.caption);
        QAction *action = nullptr;
        if (row.depth == 0) {
            menu = m_menuBar->addMenu(caption);
            action = menu->menuAction();
        } else if (caption == u"-") {
            action = menu->addSeparator();
        } else if (!row.handler) {
            submenu = menu->addMenu(caption);
            action = submenu->menuAction();
        } else {
            action = (row.depth == 1 ? menu : submenu)->addAction(caption);
            const auto handler = row.handler;
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        }
        action->setObjectName(QString::fromLatin1(row.name));
        if (*row.shortcut)
            action->setShortcut(QKeySequence::fromString(QString::fromLatin1(row.shortcut)));
    }
    action("moz")->setCheckable(true);
    action("mxn")->setVisible(false);
}

QAction *Form1::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name));
}

void Form1::loadPalette()
{
    // The palette window is loaded unseen: its load reads set.pib and shades the sample
    // tile, the board takes what the sample shows, and the window goes again.
    const Form5 form5(this);
    applySample(form5.sample());
}

void Form1::LayoutCellFrames()
{
    Game::CellFrames frames = m_boardView->frames();
    Game::layoutCellFrames(frames);
    m_boardView->setFrames(frames);
}

void Form1::applySample(const Palette::TileColours &sample)
{
    Module1::BoardColours colours;
    Module1::ApplyPalette(sample, colours);
    m_boardView->setCellColours(colours.cells);
    m_clock->setBackground(colours.fon1);
    m_newButton->setBackground(colours.fon2);
}

void Form1::MoveTile(int k)
{
    if (m_module.session.moveTile(k) == Game::MoveResult::Solved)
        EndOfGame(m_module, this);
}

void Form1::tileSliding(int)
{
    // The click starts before the pieces change place; it plays on by itself.
    if (m_module.SoundOn == 1)
        Module1::PlaySoundRes(5);
}

void Form1::boardChanged()
{
    m_boardView->showBoard(session().board());
}

void Form1::lockChanged()
{
    showLock();
}

void Form1::showLock()
{
    // Label1 is the image of the session's lock: the lock is the session's, the overlay
    // that takes the clicks is the board's, and this is the one place where the one
    // follows the other.
    m_boardView->showLock(session().isLocked());
}

void Form1::mfnClick()
{
    Module1::PrepareSoundRes(5);
    m_module.session.newGame();
}

void Form1::Timer1Timer()
{
    m_module.session.tick();
}

void Form1::ticked()
{
    m_label2 = QString::fromStdString(Game::clockText(m_module.GameTime()));
    m_clock->showText(m_label2);
}

void Form1::clockStarted()
{
    // start() also restarts a running timer, so the game's first second is a whole one.
    m_timer1->start();
}

void Form1::clockStopped()
{
    m_timer1->stop();
}

void Form1::paceChanged()
{
    const bool fast = session().pace() == Game::Pace::Fast;
    m_timer1->setInterval(Game::intervalMs(session().pace()));
    action("mxnut")->setText(fast ? QStringLiteral("Замедлить таймер") : QStringLiteral("Ускорить таймер"));
}

void Form1::mfvClick()
{
    // A new record whose save failed goes into best.pib now if it can; if it still
    // cannot, the player is told before the game is gone.
    if (const std::optional<QString> failure = m_module.KeepRecords())
        Records::reportSaveFailure(this, *failure, QStringLiteral("Новый рекорд не сохранён."));
    QCoreApplication::exit(0);
}

void Form1::monClick()
{
    ClosedWindows::forget<Form5>(this);
    auto *form5 = new Form5(this);
    connect(form5, &Form5::sampleChosen, this, &Form1::applySample);
    form5->exec();
}

void Form1::mozClick()
{
    const std::int16_t was = m_module.SoundOn;
    if (was == 1)
        m_module.SoundOn = 0;
    else if (was == 0)
        m_module.SoundOn = 1;
    // The menu has already flipped its own mark; SoundOn is what the mark must show.
    action("moz")->setChecked(m_module.SoundOn == 1);
}

void Form1::morClick()
{
    ClosedWindows::forget<Form3>(this);
    (new Form3(m_module, this))->exec();
}

void Form1::fppClick()
{
    ClosedWindows::forget<Form4>(this);
    (new Form4(this))->exec();
}

void Form1::mpoClick()
{
    ClosedWindows::forget<Form2>(this);
    (new Form2(this))->exec();
}

void Form1::mxnuClick()
{
    action("mxn")->setVisible(false);
}

void Form1::mxnnClick()
{
    Module1::PrepareSoundRes(5);
    m_module.session.startOnBoard();
}

void Form1::mxnutClick()
{
    // Timer1 runs at the session's pace; an interval set by other hands is left alone.
    if (m_timer1->interval() == Game::intervalMs(session().pace()))
        m_module.session.switchPace();
}

void Form1::mxnutabClick()
{
    // A file that is not there is already deleted.
    QFile::remove(Records::fileName);
}

void Form1::mxnutasClick()
{
    QFile::remove(Palette::settingsPath());
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    if (Keyboard::opensMenus(*event)) {
        Keyboard::openMenus(m_menuBar);
        return;
    }
    // An arrow is a click on the tile it slides, or on none toward the edge (the session
    // refuses it, and its lock takes it as it takes a click). It is no character, so the
    // developer code never sees it.
    if (const auto arrow = Keyboard::arrowOf(*event)) {
        m_boardView->click(Game::tileForArrow(session().board(), *arrow));
        return;
    }
    // The hint plays as an arrow does, the lock taking it likewise; it is a letter still,
    // and counts towards the developer code as any other.
    if (Keyboard::asksHint(*event)) {
        if (session().isLocked())
            m_boardView->click(0);
        else
            m_hint->press();
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (QChar c : text)
        keyPressed(c);
}

void Form1::keyPressed(QChar c)
{
    static const QString code = QString::fromUtf8(BuildSettings::devCode);
    if (code.isEmpty())
        return;
    std::int16_t &CodePos = m_module.CodePos;
    const QChar expected = code.at(CodePos);
    if (c != expected) {
        // The wrong character is not tried again as the start of the code.
        CodePos = 0;
        m_label3.clear();
        return;
    }
    m_label3 += expected;
    ++CodePos;
    if (m_label3 == code) {
        Platform::get().beep();
        action("mxn")->setVisible(true);
        CodePos = 0;
        m_label3.clear();
    }
}
