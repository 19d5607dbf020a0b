// The About window: what it says, its two links that open on the press of any button,
// their shared pointer.
#include "buildsettings.h"
#include "shared/module1.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "controls/controls.h"
#include "windows/form2.h"

#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QTest>
#include <QWindow>

namespace {

// The middle of a control, in the coordinates of its window.
QPoint middleInWindow(QWidget *control)
{
    return control->mapTo(control->window(), control->rect().center());
}

const QString mailUrl = QStringLiteral("mailto:") + QString::fromUtf8(BuildSettings::email);
const QString homeUrl = QStringLiteral("http://") + QString::fromUtf8(BuildSettings::homeHost);

}

class TestAbout : public TestSupport::WindowTest
{
    Q_OBJECT

    std::unique_ptr<Form2> m_about;

public:
    TestAbout() : WindowTest(Opens::nothing) {}

protected:
    void started() override
    {
        m_about = std::make_unique<Form2>();
        m_about->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_about.get()));
    }

    void ending() override
    {
        m_about.reset();
    }

private slots:
    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("setting"); // a build setting of any length
        const QColor plain = Controls::buttonText();
        const QString author = QString::fromUtf8(BuildSettings::author);
        const QString email = QString::fromUtf8(BuildSettings::email);
        const QString host = QString::fromUtf8(BuildSettings::homeHost);
        QTest::newRow("title") << "Label1" << "Сдвигайка" << QColor(0, 192, 0) << 18.0 << true << true << false;
        QTest::newRow("version") << "Label2" << "Version 1.05" << QColor(255, 255, 0) << 9.75 << true << true << false;
        QTest::newRow("date") << "Label3" << "Июль 2003 г." << plain << 9.75 << false << false << false;
        QTest::newRow("author") << "Label4" << author << plain << 8.25 << true << false << true;
        QTest::newRow("mail caption") << "Label9" << "E-Mail:" << plain << 9.75 << false << false << false;
        QTest::newRow("mail link") << "mail1" << email << QColor(29, 17, 255) << 8.25 << true << false << true;
        QTest::newRow("home caption") << "Label8" << "Home page:" << plain << 9.75 << false << false << false;
        QTest::newRow("home link") << "Label10" << host << QColor(0, 0, 255) << 8.25 << true << false << true;
    }

    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, setting);
        auto *label = m_about->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // A setting too long for the frame is written smaller, never larger.
        if (setting)
            QVERIFY(label->font().pointSizeF() <= points);
        else
            QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
        // Nothing the window says is cut off by its own box or by the frame.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(QString::number(label->sizeHint().width())));
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    }

    void pictureIsShown()
    {
        auto *image1 = m_about->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(image1);
        QVERIFY(!image1->pixmap().isNull());
        QCOMPARE(image1->frameShape(), QFrame::Box);
        // The picture is drawn for the box: it fills the inside of the border, uncut.
        QCOMPARE(image1->pixmap().size(), image1->contentsRect().size());
    }

    // The link opens the moment the button goes down; the release adds nothing, and a
    // release alone opens nothing.
    void linkOpensOnPress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("url");
        QTest::newRow("mail, left") << "mail1" << Qt::LeftButton << mailUrl;
        QTest::newRow("mail, right") << "mail1" << Qt::RightButton << mailUrl;
        QTest::newRow("home page, left") << "Label10" << Qt::LeftButton << homeUrl;
        QTest::newRow("home page, right") << "Label10" << Qt::RightButton << homeUrl;
        QTest::newRow("home page, middle") << "Label10" << Qt::MiddleButton << homeUrl;
    }

    void linkOpensOnPress()
    {
        QFETCH(QString, link);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, url);
        const QPoint at = middleInWindow(m_about->findChild<QLabel *>(link));
        TestSupport::releaseAt(m_about.get(), at, button);
        QCOMPARE(m_fresh->platform.urls, QStringList());
        TestSupport::pressAt(m_about.get(), at, button);
        QCOMPARE(m_fresh->platform.urls, QStringList{url});
        TestSupport::releaseAt(m_about.get(), at, button);
        QCOMPARE(m_fresh->platform.urls, QStringList{url});
    }

    // The keyboard starts on the version, said with the title; Tab reaches every
    // other text and both links in the order they stand; Enter or Space on a link opens
    // it, as a press of the mouse does.
    void keyboardReachesTextsAndLinks()
    {
        m_about->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label2"));
        QStringList reached;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_about.get(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"Label3", "Label4", "mail1", "Label10", "Label2", "Label3"}));
        // The title is the version's label: a reader says them together, once.
        auto *version = m_about->findChild<QLabel *>(QStringLiteral("Label2"));
        const auto labels = QAccessible::queryAccessibleInterface(version)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object()->objectName(), QStringLiteral("Label1"));
        QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Сдвигайка"));
        QCOMPARE(QAccessible::queryAccessibleInterface(version)->text(QAccessible::Name), QStringLiteral("Version 1.05"));
        m_about->findChild<QLabel *>(QStringLiteral("mail1"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        m_about->findChild<QLabel *>(QStringLiteral("Label10"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_fresh->platform.urls, (QStringList{mailUrl, homeUrl}));
        // A caption that names a link is read with it.
        QCOMPARE(m_about->findChild<QLabel *>(QStringLiteral("Label9"))->buddy()->objectName(), QStringLiteral("mail1"));
        QCOMPARE(m_about->findChild<QLabel *>(QStringLiteral("Label8"))->buddy()->objectName(), QStringLiteral("Label10"));
    }

    // Each press opens the link once; a double click is one press and then the
    // double-click event, which opens nothing more.
    void pressesInARow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("opened");
        QTest::newRow("double click") << true << 1;
        QTest::newRow("two clicks") << false << 2;
    }

    void pressesInARow()
    {
        QFETCH(bool, doubleClick);
        QFETCH(int, opened);
        QWindow *window = m_about->windowHandle();
        const QPoint at = middleInWindow(m_about->mail1());
        if (doubleClick) {
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
        QCOMPARE(m_fresh->platform.urls, QStringList(opened, mailUrl));
    }

    void pressBesideTheLinksOpensNothing()
    {
        for (QWidget *label : {m_about->findChild<QWidget *>(QStringLiteral("Label9")),
                               m_about->findChild<QWidget *>(QStringLiteral("Label8")),
                               m_about->findChild<QWidget *>(QStringLiteral("Image1"))})
            TestSupport::pressAt(m_about.get(), middleInWindow(label));
        QCOMPARE(m_fresh->platform.urls, QStringList());
    }

    void linksShareTheirPointer()
    {
        const QCursor mail = m_about->mail1()->cursor();
        const QCursor home = m_about->label10()->cursor();
        QCOMPARE(mail.shape(), Qt::BitmapCursor);
        QVERIFY(!mail.pixmap().isNull());
        QCOMPARE(home.shape(), Qt::BitmapCursor);
        QCOMPARE(home.pixmap().toImage(), mail.pixmap().toImage());
        QCOMPARE(home.hotSpot(), mail.hotSpot());
        QCOMPARE(m_about->findChild<QWidget *>(QStringLiteral("Label9"))->cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
