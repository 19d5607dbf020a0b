// The game as a screen reader finds it through the toolkit's accessibility: the board's
// cells with their tiles and places, pressing a tile, the clock, the NEW button, the
// About window's links, and the developer menu only while it is shown.
#include "buildsettings.h"
#include "shared/module1.h"
#include "support/boards.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "reader/reader.h"
#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "controls/newbutton.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cmath>


Q_DECLARE_METATYPE(Game::Board)

using TestSupport::blankIn;

namespace {

using TestSupport::soundResource;

// What the toolkit would pass on to a reader: the events, by kind and the name of the
// object they are about at that moment.
struct Heard
{
    QAccessible::Event type;
    QString name;
};
QList<Heard> heard;
void listen(QAccessibleEvent *event)
{
    if (QAccessibleInterface *iface = event->accessibleInterface())
        heard.push_back({event->type(), iface->text(QAccessible::Name)});
}

QStringList namesHeard(QAccessible::Event type)
{
    QStringList names;
    for (const Heard &h : heard) {
        if (h.type == type)
            names << h.name;
    }
    return names;
}

QStringList childNames(QAccessibleInterface *iface)
{
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

// Every interface under iface, depth first.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &all)
{
    all << iface;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i))
            collect(child, all);
    }
}

}

class TestAccess : public TestSupport::WindowTest
{
    Q_OBJECT

    QAccessibleInterface *board() const { return QAccessible::queryAccessibleInterface(frame1()); }
    // The place of cell n on the board, and the cell in it.
    QAccessibleInterface *place(int n) const { return board()->child(n); }
    QAccessibleInterface *cell(int n) const { return place(n)->child(0); }
    void startOn(const Game::Board &b)
    {
        m_form->mfnClick();
        m_form->module().session.setBoard(b);
    }
    static void press(QAccessibleInterface *iface)
    {
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

protected:
    void started() override
    {
        heard.clear();
    }

private slots:
    void initTestCase()
    {
        Reader::setListener(listen);
    }

    // The reader finds the board, the clock and the NEW button in the main window.
    void windowHoldsTheControls()
    {
        QList<QAccessibleInterface *> all;
        collect(QAccessible::queryAccessibleInterface(m_form.get()), all);
        QVERIFY(all.contains(board()));
        QVERIFY(all.contains(QAccessible::queryAccessibleInterface(frame2())));
        QVERIFY(all.contains(QAccessible::queryAccessibleInterface(frame3())));
        for (int n = 0; n < 16; ++n)
            QVERIFY(all.contains(cell(n)));
    }

    void cells_data()
    {
        QTest::addColumn<Game::Board>("board");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("place");
        const Game::Board ordered;
        QTest::newRow("top left") << ordered << 0 << "1" << "ряд 1, столбец 1";
        QTest::newRow("top right") << ordered << 3 << "4" << "ряд 1, столбец 4";
        QTest::newRow("second row, third column") << ordered << 6 << "7" << "ряд 2, столбец 3";
        QTest::newRow("bottom left") << ordered << 12 << "13" << "ряд 4, столбец 1";
        QTest::newRow("the blank at home") << ordered << 15 << "пусто" << "ряд 4, столбец 4";
        QTest::newRow("the blank moved up") << blankIn(11) << 11 << "пусто" << "ряд 3, столбец 4";
        QTest::newRow("the tile it left") << blankIn(11) << 15 << "12" << "ряд 4, столбец 4";
        QTest::newRow("the blank in the middle") << blankIn(5) << 5 << "пусто" << "ряд 2, столбец 2";
    }

    void cells()
    {
        QFETCH(Game::Board, board);
        QFETCH(int, n);
        QFETCH(QString, name);
        QFETCH(QString, place);
        startOn(board);
        QAccessibleInterface *b = this->board();
        // The places of the sixteen cells, then the two lines the board speaks on.
        QCOMPARE(b->childCount(), 18);
        QAccessibleInterface *p = this->place(n);
        QAccessibleInterface *c = cell(n);
        QVERIFY(c && c->isValid());
        QCOMPARE(c->role(), QAccessible::Button);
        QCOMPARE(c->text(QAccessible::Name), name);
        QCOMPARE(c->text(QAccessible::Description), place);
        // The cell stands in its place on the board: a group with no words of its own (a
        // voice passes over it), labelled by its row and column, which a braille display
        // shows beside the cell.
        QCOMPARE(c->parent(), p);
        QCOMPARE(p->indexOfChild(c), 0);
        QCOMPARE(p->parent(), b);
        QCOMPARE(b->indexOfChild(p), n);
        QCOMPARE(p->role(), QAccessible::Client);
        QVERIFY(p->text(QAccessible::Name).isEmpty());
        const auto labels = p->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QAccessibleInterface *label = labels.front().first;
        QCOMPARE(label->text(QAccessible::Name), place);
        QCOMPARE(label->parent(), p);
        QCOMPARE(p->indexOfChild(label), 1);
        QCOMPARE(label->relations(QAccessible::Labelled).front().first, p);
        // The label is nowhere on the screen: nothing drawn, nothing to review.
        QVERIFY(label->rect().isEmpty());
        QVERIFY(label->state().invisible);
        // On the screen where the label of that cell stands.
        BoardView *view = frame1();
        const QRect onScreen(view->mapToGlobal(QPoint(0, 0)), view->size());
        QVERIFY(onScreen.contains(c->rect()));
        const int piece = name == u"пусто" ? Game::blank : name.toInt();
        QVERIFY(c->rect().contains(view->mapToGlobal(view->centreOf(piece))));
        QCOMPARE(p->rect(), c->rect());
        QCOMPARE(b->childAt(c->rect().center().x(), c->rect().center().y()), p);
        QCOMPARE(p->childAt(c->rect().center().x(), c->rect().center().y()), c);
        // In a game the blank takes no click, so it offers nothing to press.
        QCOMPARE(c->actionInterface()->actionNames().isEmpty(), piece == Game::blank);
    }

    // Locked, the tiles offer nothing to press; in a game they do. The lock and the deal
    // reach a reader as the sentence that tells them, not as a change of every cell, which
    // would keep a reader busy while the next news waits.
    void lockIsTold()
    {
        m_form->module().session.setBoard(blankIn(11));
        QVERIFY(cell(7)->actionInterface()->actionNames().isEmpty()); // tile 8
        heard.clear();
        m_form->mxnnClick();
        QCOMPARE(cell(7)->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        const QStringList said{"Игра началась. Ряд 1: 1, 2, 3, 4. Ряд 2: 5, 6, 7, 8. Ряд 3: 9, 10, 11, пусто. "
                               "Ряд 4: 13, 14, 15, 12."};
        QCOMPARE(namesHeard(QAccessible::Focus), said); // on a line of its own
        QCOMPARE(heard.size(), 1);
        for (int n = 0; n < 16; ++n)
            QVERIFY(!cell(n)->state().disabled);
    }

    // One move is what changed: the two cells whose tile changed, and the reader's place.
    void moveIsNoBurst()
    {
        startOn(blankIn(11));
        heard.clear();
        press(cell(7)); // tile 8, above the blank
        QTRY_COMPARE(heard.size(), 3);
        QStringList names = namesHeard(QAccessible::NameChanged);
        names.sort();
        QCOMPARE(names, (QStringList{"8", "пусто"}));
        QCOMPARE(namesHeard(QAccessible::Focus), QStringList{"8"});
        // The reader stands on tile 8, which goes back up: it learns the tile's new cell
        // before it is sent there, and the cell it leaves only once it has left it.
        heard.clear();
        press(cell(11));
        QTRY_COMPARE(heard.size(), 3);
        const QList<std::pair<QAccessible::Event, QString>> order{
            {QAccessible::NameChanged, "8"}, {QAccessible::Focus, "8"}, {QAccessible::NameChanged, "пусто"}};
        for (int i = 0; i < 3; ++i)
            QCOMPARE((std::pair{heard[i].type, heard[i].name}), order[i]);
    }

    // Pressing a tile through the reader is a click: the click sound, the slide, and the
    // reader hears both cells change.
    void pressMovesATile()
    {
        startOn(blankIn(11));
        heard.clear();
        press(cell(7)); // tile 8, above the blank
        QTRY_COMPARE(m_fresh->platform.sounds, QStringList{soundResource});
        QCOMPARE(session().board().cellOf(8), 11);
        QCOMPARE(session().board().cellOf(Game::blank), 7);
        QCOMPARE(cell(7)->text(QAccessible::Name), QStringLiteral("пусто"));
        QCOMPARE(cell(11)->text(QAccessible::Name), QStringLiteral("8"));
        QStringList names = namesHeard(QAccessible::NameChanged);
        names.sort();
        QCOMPARE(names, (QStringList{"8", "пусто"}));
        // A tile not beside the blank: nothing moves.
        press(cell(0));
        // The board takes a press as a queued call: once it is delivered the press is done.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(session().board().cellOf(1), 0);
        QCOMPARE(m_fresh->platform.sounds.size(), 1);
    }

    void pressOnALockedBoardDoesNothing()
    {
        m_form->module().session.setBoard(blankIn(11));
        QVERIFY(session().isLocked());
        cell(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(session().board().cellOf(8), 7);
        QVERIFY(m_fresh->platform.sounds.isEmpty());
    }

    // The press that solves the board ends the game as a click does; the reader's request
    // has come back before the new-record window opens.
    void pressEndsTheGame()
    {
        startOn(blankIn(11));
        QString asked;
        TestSupport::whenModal([&](QWidget *modal) {
            asked = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog *>(modal)->done(0);
        });
        press(cell(15)); // tile 12 goes home
        QVERIFY(!session().isLocked()); // not yet: the press comes from the event loop
        QTRY_VERIFY(session().isLocked());
        QVERIFY(session().board().isSolved());
        QTRY_COMPARE(asked, QStringLiteral("Form6"));
        QVERIFY(cell(0)->actionInterface()->actionNames().isEmpty());
    }

    // The clock reads as its digits, as a name and as text asked for afresh; it sends no
    // news of its ticks, which would wake a reader each second for nothing asked.
    void clockReadsItsDigits()
    {
        QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(frame2());
        QCOMPARE(clock->role(), QAccessible::StaticText);
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("000"));
        QAccessibleTextInterface *text = clock->textInterface();
        QVERIFY(text);
        m_form->mfnClick();
        heard.clear();
        for (int i = 0; i < 10; ++i)
            m_form->Timer1Timer();
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("010"));
        QCOMPARE(text->characterCount(), 3);
        QCOMPARE(text->text(0, 3), QStringLiteral("010"));
        QCOMPARE(text->text(1, 2), QStringLiteral("1"));
        int start = -2;
        int end = -2;
        text->attributes(2, &start, &end);
        QCOMPARE((std::pair{start, end}), (std::pair{0, 3}));
        // Side by side, left to right, and each found where it stands.
        for (int i = 0; i < 3; ++i) {
            const QRect r = text->characterRect(i);
            QVERIFY(!r.isEmpty());
            QCOMPARE(text->offsetAtPoint(r.center()), i);
            if (i > 0)
                QVERIFY(r.left() >= text->characterRect(i - 1).right());
        }
        QVERIFY(text->characterRect(3).isEmpty());
        QCOMPARE(namesHeard(QAccessible::NameChanged), QStringList());
        // The running clock's own ticks too.
        timer1()->setInterval(20);
        QTRY_VERIFY(text->text(0, 3) != u"010");
        timer1()->stop();
        QCOMPARE(text->text(0, 3), frame2()->text());
        QCOMPARE(clock->text(QAccessible::Name), frame2()->text());
        QCOMPARE(namesHeard(QAccessible::NameChanged), QStringList());
    }

    void newButton()
    {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(frame3());
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Новая игра"));
        QCOMPARE(button->childCount(), 0); // the mouse's label inside is nothing to read
        m_form->module().session.setRandom([] { return std::nextafter(1.0, 0.0); });
        QVERIFY(session().isLocked());
        press(button);
        QVERIFY(!session().isLocked());
        QVERIFY(timer1()->isActive());
        QVERIFY(!session().board().isSolved());
    }

    void aboutLinks()
    {
        Form2 about(m_form.get());
        about.show();
        const QString mail = QString::fromUtf8(BuildSettings::email);
        const QString host = QString::fromUtf8(BuildSettings::homeHost);
        QAccessibleInterface *mailLink = QAccessible::queryAccessibleInterface(about.mail1());
        QAccessibleInterface *homeLink = QAccessible::queryAccessibleInterface(about.label10());
        QCOMPARE(mailLink->role(), QAccessible::Link);
        QCOMPARE(homeLink->role(), QAccessible::Link);
        QCOMPARE(mailLink->text(QAccessible::Name), mail);
        QCOMPARE(homeLink->text(QAccessible::Name), host);
        QVERIFY(mailLink->state().linked);
        press(mailLink);
        press(homeLink);
        QCOMPARE(m_fresh->platform.urls, (QStringList{"mailto:" + mail, "http://" + host}));
        // The other labels stay plain text.
        QList<QAccessibleInterface *> all;
        collect(QAccessible::queryAccessibleInterface(&about), all);
        int links = 0;
        for (QAccessibleInterface *iface : all)
            links += iface->role() == QAccessible::Link;
        QCOMPARE(links, 2);
    }

    // While hidden, the developer menu is nowhere in what the reader can reach; shown,
    // it stands last on the bar with its items.
    void developerMenuOnlyWhileShown()
    {
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(TestSupport::menuBar(m_form.get()));
        QCOMPARE(childNames(bar), (QStringList{"Файл", "Опции", "Помощь"}));
        const auto reachable = [this] {
            QList<QAccessibleInterface *> all;
            collect(QAccessible::queryAccessibleInterface(m_form.get()), all);
            QStringList names;
            for (QAccessibleInterface *iface : all)
                names << iface->text(QAccessible::Name);
            return names;
        };
        for (const char *hidden : {"Х-Настройки", "Скрыть", "Ускорить таймер", "best.pib"})
            QVERIFY2(!reachable().contains(QString::fromUtf8(hidden)), hidden);
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        QTest::keyClicks(m_form.get(), code);
        QCOMPARE(childNames(bar), (QStringList{"Файл", "Опции", "Помощь", "Х-Настройки"}));
        QAccessibleInterface *menu = bar->child(3);
        QVERIFY(!menu->state().invisible);
        QStringList items;
        QList<QAccessibleInterface *> under;
        collect(menu, under);
        for (QAccessibleInterface *iface : under)
            items << iface->text(QAccessible::Name);
        for (const char *shown : {"Скрыть", "Начать игру", "Ускорить таймер", "Удалить", "best.pib", "set.pib"})
            QVERIFY2(items.contains(QString::fromUtf8(shown)), shown);
        menuItem("mxnu")->trigger();
        QCOMPARE(childNames(bar), (QStringList{"Файл", "Опции", "Помощь"}));
        QVERIFY(!reachable().contains(QStringLiteral("Х-Настройки")));
    }
};

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
