// Every label of the dialogs shows its whole text inside its box, as far as the window
// lets the box be seen, in the faces this machine has in place of the windows' own; and a
// text that wraps breaks where it did on the desktop the boxes were drawn for.
#include "records/recordsfile.h"
#include "shared/module1.h"
#include "support/testsupport.h"
#include "controls/controls.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form6.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <QImage>

#include <cmath>

namespace {

// The lines a label's text is set in, as the label breaks it.
QStringList linesOf(const QLabel *label)
{
    QStringList lines;
    for (const QString &paragraph : label->text().split(u'\n')) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// What of the label the window shows: its box cut by every container around it, and by
// the etched border of a frame (two pixels on each side).
QRect visibleBox(const QWidget *label)
{
    QRect box(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    for (const QWidget *w = label->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QRect inside(w->mapTo(label->window(), QPoint(0, 0)), w->size());
        if (dynamic_cast<const EtchedFrame *>(w))
            inside.adjust(2, 2, -2, -2);
        box &= inside;
    }
    return box;
}

// The rows of a window in which its picture changes when the control's text is taken
// away: where the text's pixels are drawn, top and bottom, in window coordinates; -1, -1
// where no pixel changes. The text is put back.
std::pair<int, int> textRows(QWidget *window, QWidget *control)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    auto *label = qobject_cast<QLabel *>(control);
    const QString text = edit ? edit->text() : label->text();
    const QImage with = window->grab().toImage();
    edit ? edit->setText(QString()) : label->setText(QString());
    const QImage without = window->grab().toImage();
    edit ? edit->setText(text) : label->setText(text);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// Where the label puts its text, in window coordinates: across, the width the letters
// advance; down, the rows its pixels are drawn in.
QRect textBox(QLabel *label, const QStringList &lines)
{
    const QFontMetricsF metrics(label->font());
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
    const QSize size(int(std::ceil(width)), int(lines.size() * metrics.height()));
    const QRect inside = label->contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), align, size, inside)
                             .translated(label->mapTo(label->window(), QPoint(0, 0)));
    const auto [top, bottom] = textRows(label->window(), label);
    return QRect(placed.left(), top, placed.width(), bottom - top + 1);
}

}

class TestLabels : public TestSupport::WindowTest
{
    Q_OBJECT

private slots:
    // Every text stands where the desktop the windows were drawn for puts it, whatever
    // figures this toolkit's release takes from the font: the rows of a text's darkest
    // pixels, from the top of its control, as Debian 12 (Qt 6.4) draws them. The glyphs of
    // Liberation Sans Narrow are the same on Debian 13; its figures are not.
    void textsStandWhereTheyWereDrawn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("About, the version") << "Form2" << "Label2" << 4 << 12;
        QTest::newRow("About, the date") << "Form2" << "Label3" << 4 << 12;
        QTest::newRow("records, the first name") << "Form3" << "nik1" << 3 << 14;
        QTest::newRow("records, the first time") << "Form3" << "o1" << 3 << 14;
        QTest::newRow("new record, the congratulation on two lines") << "Form6" << "Label1" << 3 << 29;
        QTest::newRow("new record, the request") << "Form6" << "request" << 3 << 14;
        QTest::newRow("new record, the name box") << "Form6" << "name box" << 7 << 18;
    }

    void textsStandWhereTheyWereDrawn()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, top);
        QFETCH(int, bottom);
        TestSupport::playOnFor(*m_form, 250);
        std::unique_ptr<QDialog> dialog;
        if (window == u"Form2")
            dialog = std::make_unique<Form2>(m_form.get());
        else if (window == u"Form3")
            dialog = std::make_unique<Form3>(m_form->module(), m_form.get());
        else
            dialog = std::make_unique<Form6>(m_form->module(), m_form.get());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QWidget *shown = nullptr;
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(w);
            // The request has no name of its own, nor the name box.
            const bool named = control == u"request" ? label && label->objectName().isEmpty() && !label->text().isEmpty()
                             : control == u"name box" ? qobject_cast<QLineEdit *>(w) != nullptr
                                                      : w->objectName() == control;
            if (named && (label || qobject_cast<QLineEdit *>(w)))
                shown = w;
        }
        QVERIFY(shown);
        // The name unselected and without the caret, so that its letters alone are drawn.
        if (auto *edit = qobject_cast<QLineEdit *>(shown)) {
            edit->deselect();
            edit->clearFocus();
        }
        const int controlTop = shown->mapTo(dialog.get(), QPoint(0, 0)).y();
        const auto [textTop, textBottom] = textRows(dialog.get(), shown);
        const int inkTop = textTop - controlTop;
        const int inkBottom = textBottom - controlTop;
        QCOMPARE(inkTop, top);
        QCOMPARE(inkBottom, bottom);
    }

    void textsFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("time");
        QTest::newRow("About") << "Form2" << QByteArray() << 0;
        QTest::newRow("records, default table") << "Form3" << Records::defaultBytes() << 0;
        QTest::newRow("records, wide eight-letter names")
            << "Form3"
            << QByteArray("\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6, 99\r\nWWWWWWWW, 199\r\n\xd8\xd8\xd8\xd8\xd8\xd8\xd8\xd8, 299\r\n"
                          "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9, 999\r\nMMMMMMMM, 999\r\n")
            << 0;
        QTest::newRow("new record, 250 seconds") << "Form6" << QByteArray() << 250;
        QTest::newRow("new record, 32766 seconds") << "Form6" << QByteArray() << 32766;
    }

    void textsFitTheirBoxes()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, records);
        QFETCH(int, time);
        if (!records.isEmpty())
            TestSupport::writeBytes(Records::fileName, records);
        TestSupport::playOnFor(*m_form, time);
        std::unique_ptr<QDialog> dialog;
        if (window == u"Form2")
            dialog = std::make_unique<Form2>(m_form.get());
        else if (window == u"Form3")
            dialog = std::make_unique<Form3>(m_form->module(), m_form.get());
        else
            dialog = std::make_unique<Form6>(m_form->module(), m_form.get());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        int checked = 0;
        QStringList faults;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            ++checked;
            const QStringList lines = linesOf(label);
            const QRect text = textBox(label, lines);
            const QRect seen = visibleBox(label);
            if (!seen.contains(text))
                faults << QStringLiteral("%1 \"%2\": text %3,%4 %5x%6 outside %7,%8 %9x%10")
                              .arg(label->objectName(), lines.join(u'|'))
                              .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())
                              .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height());
            if (!label->wordWrap() && lines.size() != 1)
                faults << label->objectName() + QStringLiteral(" takes more than one line");
        }
        QVERIFY(checked >= 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The congratulation breaks after "вы", as it did where the window was drawn.
        if (window == u"Form6") {
            const auto *label1 = dialog->findChild<QLabel *>(QStringLiteral("Label1"));
            QStringList lines = linesOf(label1);
            for (QString &line : lines)
                line = line.trimmed();
            QCOMPARE(lines, (QStringList{QStringLiteral("Мои поздравления вы"),
                                         QStringLiteral("уложились в %1 сек.").arg(time)}));
        }
    }

    // Every control the windows set in MS Sans Serif takes the one rule for that face.
    void oneRuleForMsSansSerif()
    {
        Form2 about(m_form.get());
        Form3 records(m_form->module(), m_form.get());
        Form6 entry(m_form->module(), m_form.get());
        const QStringList rule = Controls::msSansSerif(9.75).families();
        QCOMPARE(rule.value(0), QStringLiteral("MS Sans Serif"));
        int checked = 0;
        for (QWidget *window : {static_cast<QWidget *>(&about), static_cast<QWidget *>(&records),
                                static_cast<QWidget *>(&entry)}) {
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if (!qobject_cast<QLabel *>(control) && !qobject_cast<QLineEdit *>(control))
                    continue;
                if (window == &about && control->objectName() == u"Label1")
                    continue; // Tahoma
                if (window == &about && control->objectName() == u"Image1")
                    continue; // a picture
                if (window == &records && control->objectName() == u"Label1")
                    continue; // the panel behind the rows
                ++checked;
                QVERIFY2(control->font().families() == rule,
                         qPrintable(control->objectName() + u' ' + control->font().families().join(u',')));
            }
        }
        QVERIFY(checked > 10);
    }
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
