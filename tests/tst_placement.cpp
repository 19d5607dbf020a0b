// Where the dialogs open: every window a menu command opens stands 1100 twips right of and
// 1050 twips below the main window's top-left corner, wherever the main window stands, and
// the way the player closes it ends its modal showing.
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "windows/form1.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

class TestPlacement : public TestSupport::WindowTest
{
    Q_OBJECT

private slots:
    void opensBesideTheMainWindow_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("closer"); // the button that closes it; none: the close box
        QTest::addColumn<QPoint>("mainAt");   // pixels
        QTest::addColumn<QPoint>("dialogAt");

        struct Dialog { const char *tag, *item, *window, *closer; };
        const Dialog dialogs[] = {
            {"F6 About", "mpo", "Form2", ""},
            {"F1 rules", "fpp", "Form4", "Command1"},
            {"F3 records", "mor", "Form3", "Command1"},
            {"F4 palette", "mon", "Form5", "Command2"},
        };
        struct Place { const char *tag; QPoint mainAt, dialogAt; };
        const Place places[] = {
            {"main at 2970, 2640 twips", {198, 176}, {271, 246}},
            {"main in the corner", {0, 0}, {73, 70}},
            {"main moved", {300, 40}, {373, 110}},
        };
        for (const Dialog &d : dialogs) {
            for (const Place &p : places) {
                QTest::addRow("%s, %s", d.tag, p.tag) << QByteArray(d.item) << QString::fromLatin1(d.window)
                                                       << QString::fromLatin1(d.closer) << p.mainAt << p.dialogAt;
            }
        }
    }

    void opensBesideTheMainWindow()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, window);
        QFETCH(QString, closer);
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, dialogAt);
        TestSupport::writeBytes(QStringLiteral("best.pib"), "a, 1\r\nb, 2\r\nc, 3\r\nd, 4\r\ne, 5\r\n");
        m_form->move(mainAt);
        QCOMPARE(m_form->pos(), mainAt);

        QString shownClass;
        QPoint shownAt;
        TestSupport::whenModal([&](QWidget *modal) {
            shownClass = QString::fromLatin1(modal->metaObject()->className());
            shownAt = modal->pos();
            if (closer.isEmpty())
                modal->close();
            else
                QTest::mouseClick(TestSupport::control<QPushButton>(modal, closer.toLatin1().constData()), Qt::LeftButton);
        });
        menuItem(item.constData())->trigger();
        QCOMPARE(shownClass, window);
        QCOMPARE(shownAt, dialogAt);
        QVERIFY(!QApplication::activeModalWidget());
        // Opening and closing a window opens no link and shows no message.
        QCOMPARE(m_fresh->platform.urls, QStringList());
        QCOMPARE(m_fresh->platform.messages.size(), 0);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
