// The game as a screen reader hears it, without one: what the board and the palette's
// strip tell the toolkit for a reader (where its place goes, and the sentences said),
// the keys that read and move nothing, and the words themselves.
#include "palette/settings.h"
#include "shared/module1.h"
#include "support/boards.h"
#include "support/testsupport.h"
#include "reader/reader.h"
#include "reader/firstwindow.h"
#include "reader/news.h"
#include "reader/openinglead.h"
#include "controls/boardview.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "reader/sayings.h"
#include "controls/swatchstrip.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(Game::Board)

using TestSupport::blankIn;

namespace {

// Where the toolkit was told a reader's place went, and what that place says.
struct Focus
{
    QAccessibleInterface *iface;
    QAccessible::Id id;
    QString name;
    QString description;
};
QList<Focus> focuses;
void listen(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return;
    if (QAccessibleInterface *iface = event->accessibleInterface())
        focuses.push_back({iface, QAccessible::uniqueId(iface), iface->text(QAccessible::Name),
                           iface->text(QAccessible::Description)});
}

QStringList namesHeard()
{
    QStringList names;
    for (const Focus &f : focuses)
        names << f.name;
    return names;
}

const Game::Board ordered;

bool same(const Game::Board &a, const Game::Board &b)
{
    for (int piece = 1; piece <= Game::blank; ++piece) {
        if (a.at(piece) != b.at(piece))
            return false;
    }
    return true;
}

}

class TestByEar : public TestSupport::WindowTest
{
    Q_OBJECT

    QAccessibleInterface *board() const { return QAccessible::queryAccessibleInterface(frame1()); }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

protected:
    void started() override
    {
        QTRY_COMPARE(QApplication::focusWidget(), frame1());
        focuses.clear();
    }

private slots:
    void initTestCase()
    {
        Reader::setListener(listen);
    }

    // The board has the keyboard from the start and says what it is and how it is played.
    void boardIntroducesItself()
    {
        QCOMPARE(board()->text(QAccessible::Name), QStringLiteral("Игровое поле"));
        QVERIFY(board()->text(QAccessible::Description).startsWith(u"Стрелка сдвигает"));
        QVERIFY(board()->state().focusable);
        QVERIFY(board()->state().focused);
    }

    // The keys that read: the sentence, and no tile moves, no click, the clock as it was.
    void readingKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("said");
        QTest::newRow("1") << Qt::Key_1 << "Ряд 1: 1, 2, 3, 4.";
        QTest::newRow("3") << Qt::Key_3 << "Ряд 3: 9, 10, 11, пусто.";
        QTest::newRow("4") << Qt::Key_4 << "Ряд 4: 13, 14, 15, 12.";
        QTest::newRow("Space") << Qt::Key_Space
                               << "Ряд 1: 1, 2, 3, 4. Ряд 2: 5, 6, 7, 8. Ряд 3: 9, 10, 11, пусто. "
                                  "Ряд 4: 13, 14, 15, 12.";
        QTest::newRow("0") << Qt::Key_0 << "Время игры: 3 секунды.";
    }
    void readingKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, said);
        m_form->module().session.setBoard(blankIn(11));
        TestSupport::playOnFor(*m_form, 3);
        focuses.clear();
        const int sounds = m_fresh->platform.sounds.size();
        this->key(key);
        QCOMPARE(namesHeard(), QStringList{said});
        QVERIFY(same(session().board(), blankIn(11)));
        QCOMPARE(session().gameTime(), 3);
        QCOMPARE(m_fresh->platform.sounds.size(), sounds);
        // The place the reader went to is the board's own, and has the keyboard.
        QCOMPARE(focuses.front().iface->parent(), board());
        QVERIFY(focuses.front().iface->state().focused);
        QVERIFY(!board()->state().focused);
    }

    // The same sentence twice is told twice: a reader says nothing of a place it is on.
    // Every sentence is a place of its own, so also a reader that passed over the one
    // between, and stands on the one before, says it.
    void sameSentenceTwice()
    {
        key(Qt::Key_Space);
        key(Qt::Key_Space);
        key(Qt::Key_Space);
        QCOMPARE(focuses.size(), 3);
        QCOMPARE(focuses[0].name, focuses[1].name);
        QCOMPARE(QSet<QAccessible::Id>({focuses[0].id, focuses[1].id, focuses[2].id}).size(), 3);
        // The board still has the two newest lines, and the reader stands on the last.
        QCOMPARE(board()->childCount(), 18);
        QCOMPARE(QAccessible::uniqueId(board()->child(board()->indexOfChild(focuses[2].iface))), focuses[2].id);
        QVERIFY(focuses[2].iface->state().focused);
    }

    // After a move the reader stands on the cell the tile went to: its number and place.
    void moveIsTold_data()
    {
        QTest::addColumn<Qt::Key>("arrow");
        QTest::addColumn<QString>("tile");
        // The blank in cell 5, row 2 column 2; tile 6 waits in the corner.
        QTest::newRow("Down: 2 from above") << Qt::Key_Down << "2";
        QTest::newRow("Up: 10 from below") << Qt::Key_Up << "10";
        QTest::newRow("Right: 5 from the left") << Qt::Key_Right << "5";
        QTest::newRow("Left: 7 from the right") << Qt::Key_Left << "7";
    }
    void moveIsTold()
    {
        QFETCH(Qt::Key, arrow);
        QFETCH(QString, tile);
        m_form->mfnClick();
        m_form->module().session.setBoard(blankIn(5));
        focuses.clear();
        key(arrow);
        // A click, whatever its way in, comes from the event loop.
        QTRY_COMPARE(namesHeard(), QStringList{tile});
        QCOMPARE(focuses.front().description, QStringLiteral("ряд 2, столбец 2"));
        QCOMPARE(focuses.front().iface, board()->child(5)->child(0));
        QVERIFY(focuses.front().iface->state().focused);
    }

    // An arrow with no tile on its side, and any arrow on the locked board, say so. The
    // board is in order, its blank at the bottom right: Down has tile 12 above the blank,
    // Left nothing beyond the right edge.
    void arrowsThatMoveNothing_data()
    {
        QTest::addColumn<bool>("inPlay");
        QTest::addColumn<Qt::Key>("arrow");
        QTest::addColumn<QString>("heard");
        const QString locked = QStringLiteral("Игра не идёт. F2 — новая игра.");
        QTest::newRow("locked, a tile toward the arrow") << false << Qt::Key_Down << locked;
        QTest::newRow("locked, toward the edge") << false << Qt::Key_Left << locked;
        QTest::newRow("in play, toward the edge") << true << Qt::Key_Left << QStringLiteral("Хода нет.");
    }
    void arrowsThatMoveNothing()
    {
        QFETCH(bool, inPlay);
        QFETCH(Qt::Key, arrow);
        QFETCH(QString, heard);
        if (inPlay)
            m_form->mfnClick();
        m_form->module().session.setBoard(ordered);
        focuses.clear();
        key(arrow);
        QTRY_COMPARE(namesHeard(), QStringList{heard});
        QVERIFY(same(session().board(), ordered));
        QCOMPARE(session().isLocked(), !inPlay);
    }

    // F2 tells the new game with the board as dealt; the developer start says it began.
    void newGameIsTold()
    {
        // A source that always yields 0 deals the board as it stands, but for 1 and 2,
        // which change places when that board could not be solved.
        m_form->module().session.setRandom([] { return 0.0; });
        m_form->module().session.setBoard(blankIn(5));
        key(Qt::Key_F2);
        QCOMPARE(namesHeard(), QStringList{"Новая игра. Ряд 1: 2, 1, 3, 4. Ряд 2: 5, пусто, 7, 8. "
                                           "Ряд 3: 9, 10, 11, 12. Ряд 4: 13, 14, 15, 6."});
        focuses.clear();
        m_form->module().session.setBoard(blankIn(11));
        m_form->mxnnClick();
        QCOMPARE(namesHeard(), QStringList{"Игра началась. Ряд 1: 1, 2, 3, 4. Ряд 2: 5, 6, 7, 8. "
                                           "Ряд 3: 9, 10, 11, пусто. Ряд 4: 13, 14, 15, 12."});
    }

    // The end with its time is heard before the window that follows speaks: the first
    // window after the solve carries it ahead of its own name, whichever window it is,
    // and the board says it when none follows. Nothing on the screen changes.
    void endIsToldFirst_data()
    {
        QTest::addColumn<QByteArray>("records"); // best.pib as it stands before the solve
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("window");     // the first window: its class
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");       // what a reader hears it named
        QTest::addColumn<QStringList>("board");  // what the board said after the move
        const QByteArray table("A, 10\r\nB, 20\r\nC, 30\r\nD, 40\r\nE, 50\r\n");
        QTest::newRow("a record") << table << 45 << "Form6" << "Сдвигайка"
                                  << "Поле собрано! Время: 45 секунд. Сдвигайка" << QStringList{"12"};
        QTest::newRow("no record") << table << 51 << "Form3" << "Рекордсмены"
                                   << "Поле собрано! Время: 51 секунда. Рекордсмены" << QStringList{"12"};
        QTest::newRow("no best.pib: the lost-file message, then a record")
            << QByteArray() << 2 << "Form6" << "Сдвигайка" << "Поле собрано! Время: 2 секунды. Сдвигайка"
            << QStringList{"12"};
        QTest::newRow("the fifth time: no window") << table << 50 << "" << "" << ""
                                                   << QStringList{"12", "Поле собрано! Время: 50 секунд."};
    }
    void endIsToldFirst()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, seconds);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QFETCH(QStringList, board);
        if (!records.isEmpty()) {
            QFile file(QStringLiteral("best.pib"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(records), records.size());
        }
        m_form->module().session.setBoard(blankIn(11));
        TestSupport::playOnFor(*m_form, seconds);
        QString opened, shownCaption, heardName;
        QStringList heardBefore;
        if (!window.isEmpty()) {
            TestSupport::whenModal([&](QWidget *modal) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                shownCaption = modal->windowTitle();
                heardName = QAccessible::queryAccessibleInterface(modal)->text(QAccessible::Name);
                heardBefore = namesHeard();
                static_cast<QDialog *>(modal)->done(0);
            });
        }
        focuses.clear();
        key(Qt::Key_Up); // 12 goes home
        QTRY_VERIFY(session().isLocked());
        QCOMPARE(opened, window);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(heardName, name);
        if (!window.isEmpty())
            QCOMPARE(heardBefore, board);
        // Where no window follows, the board says the end once the event loop has turned.
        QTRY_COMPARE(namesHeard(), board);
        // Here the lost-file message is the fake desktop's, which shows no window: the
        // new-record window after it is the first window (the Orca test hears the real one).
        QCOMPARE(m_fresh->platform.messages.size(), records.isEmpty() ? 1 : 0);
    }

    // Only the first window carries the end: the records window that the new record hands
    // over to is named as it always is, and so is the next game's.
    // The message of a lost best.pib opens its text with its title, "Информация": the
    // title is heard once, with the text, after the end.
    void messageTitleOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("the text opens with the title")
            << QStringLiteral("Информация: файл лучших результатов Best.pib был утерен.") << QStringLiteral("Конец.");
        QTest::newRow("another text") << QStringLiteral("Не удалось записать файл.")
                                      << QStringLiteral("Конец. Информация");
    }
    void messageTitleOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QMessageBox box(QMessageBox::Information, QStringLiteral("Информация"), text, QMessageBox::Ok, m_form.get());
        {
            const Reader::SaidBeforeNextWindow end(frame1(), QStringLiteral("Конец."));
            box.show();
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name), name);
        QCOMPARE(box.windowTitle(), QStringLiteral("Информация"));
        QCOMPARE(namesHeard(), QStringList());
    }

    void laterWindowsKeepTheirNames()
    {
        m_form->module().session.setBoard(blankIn(11));
        TestSupport::playOnFor(*m_form, 7);
        TestSupport::whenModal([](QWidget *modal) { static_cast<Form6 *>(modal)->Command1Click(); });
        key(Qt::Key_Up);
        QTRY_VERIFY(session().isLocked());
        Form3 *records = nullptr;
        QTRY_VERIFY((records = m_form->findChild<Form3 *>()) && records->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(records)->text(QAccessible::Name), QStringLiteral("Рекордсмены"));
        records->close();
        QString later;
        TestSupport::whenModal([&](QWidget *modal) {
            later = QAccessible::queryAccessibleInterface(modal)->text(QAccessible::Name);
            static_cast<QDialog *>(modal)->done(0);
        });
        m_form->morClick();
        QCOMPARE(later, QStringLiteral("Рекордсмены"));
    }

    // Nobody listening, nothing is kept for a reader: the keys still move nothing.
    void withoutReaderNothingIsTold()
    {
        Reader::setListener(nullptr);
        key(Qt::Key_Space);
        Reader::setListener(listen);
        QVERIFY(focuses.isEmpty());
        QVERIFY(same(session().board(), ordered));
    }

    // The records window says its table with the button that has the keyboard; the new-record
    // window its congratulation with the name box, and the question after it.
    void dialogsSayWhatTheyShow()
    {
        Module1 &module = m_form->module();
        Form3 records(module, m_form.get());
        auto *close = records.findChild<QPushButton *>(QStringLiteral("Command1"));
        QCOMPARE(close->accessibleDescription(),
                 QStringLiteral("1. Zubrik, 73 секунды. 2. Doom, 107 секунд. 3. Killer, 146 секунд. "
                                "4. Comet, 210 секунд. 5. Owl, 251 секунда."));
        Form6 entry(module, m_form.get());
        auto *name = entry.findChild<QLineEdit *>();
        auto *label1 = entry.findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(label1->buddy(), name);
        QCOMPARE(name->accessibleDescription(),
                 QStringLiteral("Введите ваше имя: Tab — к кнопке ОК, пробел на ней записывает рекорд."));
        // The palette opens on the strip at the colour chosen now, and says it first.
        QFile settings(Palette::settingsPath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(" 255  20  0 \r\n");
        settings.close();
        Form5 palette(m_form.get());
        palette.show();
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(palette.strip());
        QVERIFY(strip->text(QAccessible::Description).startsWith(u"Образец: красный: 255, 20, 0. Стрелки влево"));
    }

    // As the new-record window comes up, the toolkit's word of the name box's focus goes to
    // a line of the box's own with the name it holds and the help: a place a reader has not
    // been on, even one that has taken the box for its place unheard. The box keeps the
    // focus beside it. The lead ends at the first key pressed in the box, or as the
    // keyboard leaves it, and the box's focus is its own again. Until the window is shown,
    // and while the box leads, the box's news of its words goes to no reader.
    void nameBoxLeadsAsTheWindowOpens_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("a letter typed") << int(Qt::Key_A);
        QTest::newRow("Tab to ОК") << int(Qt::Key_Tab);
        QTest::newRow("Escape, which does nothing") << int(Qt::Key_Escape);
    }
    void nameBoxLeadsAsTheWindowOpens()
    {
        QFETCH(int, key);
        Form6 entry(m_form->module(), m_form.get());
        auto *box = entry.findChild<QLineEdit *>();
        QAccessibleTextCursorEvent caret(box, 0);
        QAccessibleEvent description(box, QAccessible::DescriptionChanged);
        QAccessibleEvent shown(box, QAccessible::ObjectShow);
        QVERIFY(!Reader::passesOn(&caret));
        QVERIFY(!Reader::passesOn(&description));
        QVERIFY(Reader::passesOn(&shown));
        entry.show();
        entry.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&entry));
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(!Reader::passesOn(&caret));
        QAccessibleEvent congratulation(entry.findChild<QLabel *>(QStringLiteral("Label1")), QAccessible::NameChanged);
        QVERIFY(Reader::passesOn(&congratulation));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->childCount(), 1);
        QAccessibleInterface *line = iface->child(0);
        QVERIFY(line);
        QCOMPARE(line->parent(), iface);
        QCOMPARE(iface->indexOfChild(line), 0);
        QCOMPARE(line->text(QAccessible::Name),
                 QStringLiteral("Никто. Введите ваше имя: Tab — к кнопке ОК, пробел на ней записывает рекорд."));
        QVERIFY(line->state().focused);
        QVERIFY(iface->state().focused);
        QAccessibleEvent boxFocus(box, QAccessible::Focus);
        QCOMPARE(Reader::leadInPlaceOf(&boxFocus), line);
        QAccessibleEvent boxName(box, QAccessible::NameChanged);
        QCOMPARE(Reader::leadInPlaceOf(&boxName), nullptr);

        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(iface->childCount(), 0);
        QCOMPARE(iface->child(0), nullptr);
        QCOMPARE(Reader::leadInPlaceOf(&boxFocus), nullptr);
        QVERIFY(Reader::passesOn(&caret));
        // Back in the box after ОК: its own focus, read as it is.
        if (key == Qt::Key_Tab) {
            QVERIFY(!box->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QVERIFY(box->hasFocus());
            QCOMPARE(iface->childCount(), 0);
            QCOMPARE(Reader::leadInPlaceOf(&boxFocus), nullptr);
        }
    }

    // The About window's version, where the keyboard starts, is a label, which tells of its
    // whole text as new as it takes the keyboard, though it offers a reader no text to
    // follow, and the bridge drops such news with a warning. It goes to no reader; the name
    // box's, whose text a reader follows, does.
    void changeOfTextGoesWhereThereIsText()
    {
        Form2 about(m_form.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto *version = about.findChild<QLabel *>(QStringLiteral("Label2"));
        QVERIFY(!QAccessible::queryAccessibleInterface(version)->textInterface());
        QAccessibleTextUpdateEvent versionUpdated(version, 0, QString(), version->text());
        QAccessibleTextInsertEvent versionInserted(version, 0, version->text());
        QVERIFY(!Reader::passesOn(&versionUpdated));
        QVERIFY(!Reader::passesOn(&versionInserted));
        about.hide();

        Form6 entry(m_form->module(), m_form.get());
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        auto *box = entry.findChild<QLineEdit *>();
        QTest::keyClick(box, Qt::Key_A); // the lead is over
        QAccessibleTextInsertEvent typed(box, 0, QStringLiteral("A"));
        QVERIFY(Reader::passesOn(&typed));
    }

    // The name box reads whole, whatever it holds: one run of text from the first character
    // to the last at every place in it, the caret and the selection where they stand, each
    // character at its place on the screen.
    void nameBoxReadsWhole_data()
    {
        // Typed over the name as the window offers it, all selected; or the name erased.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("erased");
        QTest::addColumn<QString>("holds");
        QTest::newRow("as offered") << QString() << false << QStringLiteral("Никто");
        QTest::newRow("one letter") << QStringLiteral("Ё") << false << QStringLiteral("Ё");
        QTest::newRow("the longest") << QStringLiteral("Tester12") << false << QStringLiteral("Tester12");
        QTest::newRow("erased") << QString() << true << QString();
    }
    void nameBoxReadsWhole()
    {
        QFETCH(QString, typed);
        QFETCH(bool, erased);
        QFETCH(QString, holds);
        Form6 entry(m_form->module(), m_form.get());
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        auto *box = entry.findChild<QLineEdit *>();
        if (erased)
            QTest::keyClick(box, Qt::Key_Backspace);
        if (!typed.isEmpty())
            box->insert(typed); // as typed: over the selection, the caret after it
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().editable);
        QVERIFY(iface->state().focused);
        QCOMPARE(iface->text(QAccessible::Name), entry.findChild<QLabel *>(QStringLiteral("Label1"))->text());
        QCOMPARE(iface->text(QAccessible::Value), holds);
        const int n = int(holds.size());
        QCOMPARE(text->characterCount(), n);
        QCOMPARE(text->text(0, n), holds);
        QCOMPARE(text->cursorPosition(), n);
        for (int offset = 0; offset <= n; ++offset) {
            int start = -2;
            int end = -2;
            text->attributes(offset, &start, &end);
            QCOMPARE((std::pair{start, end}), (std::pair{0, n}));
        }
        int start = -2;
        int end = -2;
        text->selection(0, &start, &end);
        if (typed.isEmpty() && !erased) {
            QCOMPARE(text->selectionCount(), 1);
            QCOMPARE((std::pair{start, end}), (std::pair{0, n}));
        } else {
            QCOMPARE(text->selectionCount(), 0);
        }
        for (int i = 0; i < n; ++i) {
            const QRect r = text->characterRect(i);
            QVERIFY(!r.isEmpty());
            QVERIFY(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(r));
            if (i > 0)
                QVERIFY(r.left() > text->characterRect(i - 1).left());
            QCOMPARE(text->offsetAtPoint(QPoint(r.left() + 1, r.center().y())), i);
        }
    }

    // Seconds in the form a number asks for; colours by their names.
    void words_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        const std::pair<int, const char *> counts[] = {
            {0, "0 секунд"}, {1, "1 секунда"}, {2, "2 секунды"}, {4, "4 секунды"}, {5, "5 секунд"},
            {11, "11 секунд"}, {12, "12 секунд"}, {14, "14 секунд"}, {21, "21 секунда"},
            {22, "22 секунды"}, {101, "101 секунда"}, {111, "111 секунд"}, {1000, "1000 секунд"},
        };
        for (const auto &[n, text] : counts)
            QTest::newRow(text) << Reader::seconds(n) << QString::fromUtf8(text);
        const std::pair<Palette::Rgb, const char *> colours[] = {
            {{255, 0, 0}, "красный: 255, 0, 0"},   {{255, 150, 0}, "оранжевый: 255, 150, 0"},
            {{255, 250, 0}, "жёлтый: 255, 250, 0"}, {{5, 255, 0}, "зелёный: 5, 255, 0"},
            {{0, 255, 250}, "бирюзовый: 0, 255, 250"}, {{10, 0, 255}, "синий: 10, 0, 255"},
            {{255, 0, 255}, "пурпурный: 255, 0, 255"}, {{254, 254, 254}, "серый 254"},
            {{145, 145, 145}, "серый 145"},         {{0, 255, 0}, "зелёный: 0, 255, 0"},
        };
        for (const auto &[c, text] : colours)
            QTest::newRow(text) << Reader::colour(c) << QString::fromUtf8(text);
    }
    void words()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }
};

QTEST_MAIN(TestByEar)
#include "tst_byear.moc"
