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

// Where the label puts its text, in window coordinates: across, the width the letters
// advance; down, from the highest to the lowest ink of the lines.
QRect textBox(const QLabel *label, const QStringList &lines)
{
    const QFontMetricsF metrics(label->font());
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
    const QSize size(int(std::ceil(width)), int(lines.size() * metrics.height()));
    const QRect inside = label->contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), align, size, inside);
    qreal top = placed.bottom();
    qreal bottom = placed.top();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF ink = metrics.tightBoundingRect(lines[i].trimmed());
        const qreal baseline = placed.top() + i * metrics.height() + metrics.ascent();
        top = std::min(top, baseline + ink.top());
        bottom = std::max(bottom, baseline + ink.bottom());
    }
    const QRect box(placed.left(), int(std::floor(top)), placed.width(), int(std::ceil(bottom) - std::floor(top)));
    return box.translated(label->mapTo(label->window(), QPoint(0, 0)));
}

}

class TestLabels : public TestSupport::WindowTest
{
    Q_OBJECT

private slots:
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
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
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
