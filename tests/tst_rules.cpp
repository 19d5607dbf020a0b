// The rules: the document kept in the resources against the text it is written from, the
// reader of its RTF and how it stands up to damaged bytes, and the rules window that
// shows the document.
#include "shared/module1.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "files/rtfreader.h"
#include "windows/form4.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A failed open gives an empty array. The reader refuses empty input, so a caller that checks the
// parsed result fails there and not on some later comparison.
QByteArray rulesBytes()
{
    QFile file(QStringLiteral(":/rules.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The rules as written for the tool that makes the document: one paragraph a line.
QStringList rulesText()
{
    QFile file(QStringLiteral(SDVIG_RULES_TEXT));
    // Text mode turns CR LF into LF, so a copy of the text with Windows line ends yields the same
    // paragraphs.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The text must end with a line feed: "a\nb\n" splits into "a", "b" and an empty last piece,
    // which takeLast removes. Without the final line feed the last piece is "b" and the whole list
    // is dropped, so the count check in documentParagraphs_data fails.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.takeLast() != QString())
        return {};
    return lines;
}

// What the reader makes of the bytes, paragraphs joined with '|'; "-" when it refuses them.
QString readAsText(const QByteArray &bytes)
{
    // A refusal differs from a document without text, which gives an empty string. No row of
    // readsSnippets expects "-" as its text, so the two outcomes cannot be confused.
    const std::optional<RtfDocument> document = readRtf(bytes);
    return document ? document->paragraphs.join(u'|') : QStringLiteral("-");
}

}

// Each window test builds and shows its own Form4, so caret, focus and scroll position do not
// carry over from one test to the next.
class TestRules : public TestSupport::WindowTest
{
    Q_OBJECT

public:
    TestRules() : WindowTest(Opens::nothing) {}

private slots:
    void documentParagraphs_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const QStringList paragraphs = rulesText();
        QVERIFY2(paragraphs.size() == 23, qPrintable(QStringLiteral("rules.txt holds %1 paragraphs").arg(paragraphs.size())));
        // Row names count from one and indexes from zero: "paragraph 1" carries index 0.
        for (int i = 0; i < paragraphs.size(); ++i)
            QTest::addRow("paragraph %d", i + 1) << i << paragraphs.at(i);
    }

    void documentParagraphs()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        const std::optional<RtfDocument> rules = readRtf(rulesBytes());
        QVERIFY(rules);
        // The count is checked before at(), which must not be given an index past the end.
        QCOMPARE(rules->paragraphs.size(), 23);
        QCOMPARE(rules->paragraphs.at(index), text);
    }

    void documentStyle()
    {
        const QByteArray bytes = rulesBytes();
        const std::optional<RtfDocument> rules = readRtf(bytes);
        QVERIFY(rules);
        QCOMPARE(rules->fontName, QStringLiteral("MS Shell Dlg"));
        // Sizes are in half points: 17 is the 8.5 points that the window test expects of the
        // default font.
        QCOMPARE(rules->halfPoints, 17);
        // Every Cyrillic letter is an escape: the file itself is plain ASCII.
        for (char c : bytes)
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, "a byte above 127 in the rules file");
        // These are sought in the raw bytes, so their exact spelling and order count. The blank
        // closing the last one keeps \fs170 from matching.
        for (const char *setting : {"\\deff0", "\\deftab720", "\\deflang1049", "{\\colortbl\\red0\\green0\\blue0;}",
                                    "\\pard\\plain\\f3\\fs17 "})
            QVERIFY2(bytes.contains(setting), setting);
    }

    void readsSnippets_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("no text") << QByteArray("{\\rtf1}") << "";
        // \par ends a paragraph and opens another, so three of them make four paragraphs, the last
        // two empty: "one|two||".
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par\r\n\\par }") << "one|two||";
        // Just one blank after a control word belongs to the word. Of the two after \par the
        // second is text, hence " c", while both blanks between a and b stay.
        QTest::newRow("delimiting blank") << QByteArray("{\\rtf1\\fs17 a  b\\par  c}") << "a  b| c";
        QTest::newRow("line breaks are no text") << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc";
        QTest::newRow("escapes of 1251") << QByteArray("{\\rtf1 \\'cc\\'fb\\'d8\\'dc}") << "МыШЬ";
        QTest::newRow("literal symbols") << QByteArray("{\\rtf1 \\{\\}\\\\}") << "{}\\";
        QTest::newRow("nested group") << QByteArray("{\\rtf1 a{\\b b}c}") << "abc";
        QTest::newRow("starred group skipped") << QByteArray("{\\rtf1 a{\\*\\generator x;}b}") << "ab";
        // These groups carry no \* mark, so the reader has to know them by name to keep "X;" out
        // of the text.
        QTest::newRow("tables skipped") << QByteArray("{\\rtf1{\\fonttbl{\\f0 X;}}{\\colortbl;\\red1;}t}") << "t";
        QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << "a\tb";
        QTest::newRow("unknown words") << QByteArray("{\\rtf1\\qc\\li-120\\sa200 x}") << "x";
        QTest::newRow("blank after the end") << QByteArray("{\\rtf1 x}\r\n") << "x";
        // Neither number fits a 32-bit int, yet the document must still be read, with the words
        // leaving no trace in the text.
        QTest::newRow("huge parameter") << QByteArray("{\\rtf1\\fs99999999999999999999 x\\f-99999999999999 y}") << "xy";
    }

    void readsSnippets()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(readAsText(rtf), text);
    }

    void refusesBrokenDocuments_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("1.Цель игры.");
        QTest::newRow("not rtf") << QByteArray("{\\rtfx}");
        QTest::newRow("unclosed") << QByteArray("{\\rtf1 text");
        QTest::newRow("backslash at end") << QByteArray("{\\rtf1 \\");
        // The closing brace stands where the second hex digit should be.
        QTest::newRow("half an escape") << QByteArray("{\\rtf1 \\'c}");
        QTest::newRow("escape cut off") << QByteArray("{\\rtf1 \\'");
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 \\'zz}");
        QTest::newRow("text after the end") << QByteArray("{\\rtf1 a}b");
        QTest::newRow("second group") << QByteArray("{\\rtf1 a}{\\rtf1 b}");
        // The group is properly closed, so the length of the word is the only ground for refusal.
        QTest::newRow("overlong word") << QByteArray("{\\rtf1 \\") + QByteArray(40, 'a') + "}";
        // The braces balance, so depth alone must cause the refusal. Nesting like this could
        // exhaust the stack of a reader that recursed without a limit.
        QTest::newRow("too deep") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + QByteArray(100000, '}') + "}";
    }

    void refusesBrokenDocuments()
    {
        QFETCH(QByteArray, rtf);
        QCOMPARE(readAsText(rtf), QStringLiteral("-"));
    }

    // A file cut off anywhere is refused, never half read.
    void refusesEveryTruncation()
    {
        const QByteArray bytes = rulesBytes();
        QVERIFY(!bytes.isEmpty());
        // The loop stops one byte short of the whole file. The file must therefore end with its
        // closing brace: since blanks after the end are accepted, a final line break would make
        // the longest cut a valid document and fail this test.
        for (qsizetype n = 0; n < bytes.size(); ++n)
            QVERIFY2(!readRtf(bytes.first(n)), qPrintable(QString::number(n)));
    }

    // Damage of every kind at every place: the reader answers, whatever it answers.
    void survivesDamage()
    {
        const QByteArray bytes = rulesBytes();
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            for (char c : {'{', '}', '\\', '\'', '\0', char(0xFF), '9', '-'}) {
                // A fresh copy for each character keeps the damage to a single byte; writing to
                // the copy leaves the original intact.
                QByteArray damaged = bytes;
                damaged[at] = c;
                if (const auto document = readRtf(damaged))
                    QVERIFY(!document->paragraphs.isEmpty());
            }
        }
        static constexpr char pieces[] = "{}\\'a0fpars -9;\r";
        // The fixed seed gives the same noise on every run, so a failure can be repeated.
        QRandomGenerator random(1049);
        for (int round = 0; round < 2000; ++round) {
            // The valid opening gets the noise past the signature check and into the parser
            // proper. The result is not examined: the test asks only that the call returns.
            QByteArray noise = QByteArray("{\\rtf1");
            const int length = random.bounded(200);
            for (int i = 0; i < length; ++i)
                noise += pieces[random.bounded(int(sizeof pieces - 1))];
            readRtf(noise);
        }
    }

    void windowShowsTheRulesFromTheTop()
    {
        Form4 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTextEdit *box = form.richTextBox1();
        QTextDocument *document = box->document();
        QCOMPARE(document->toPlainText(), readRtf(rulesBytes())->paragraphs.join(u'\n'));
        QCOMPARE(document->blockCount(), 23);
        // Blocks count from zero, so this is the 21st paragraph. The blank at its end is part of
        // the text.
        QCOMPARE(document->findBlockByNumber(20).text(), QStringLiteral("Ctrl+Q - выход "));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        // A scroll value of zero is backed by a second look: the text at the viewport's top left
        // corner must belong to the first paragraph.
        QCOMPARE(box->cursorForPosition(QPoint(2, 2)).blockNumber(), 0);
        QCOMPARE(document->defaultFont().family(), QStringLiteral("MS Shell Dlg"));
        QCOMPARE(document->defaultFont().pointSizeF(), 8.5);
    }

    void windowTextCannotBeEdited()
    {
        Form4 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTextEdit *box = form.richTextBox1();
        const QString before = box->toPlainText();
        QVERIFY(box->isReadOnly());
        box->setFocus();
        // Typing, both ways of deleting and pasting are tried in turn, and a single comparison at
        // the end covers them all.
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), before);
    }

    // The arrows move the caret line by line, for a reader to read; the caret shows only
    // once the keyboard is used in the rules.
    void arrowsReadLineByLine()
    {
        Form4 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTextEdit *box = form.richTextBox1();
        box->setFocus();
        QVERIFY(!(box->textInteractionFlags() & Qt::TextSelectableByKeyboard));
        // The first press does two things: it turns the keyboard flag on and already moves the
        // caret, from block 0 to block 1.
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(box->textCursor().blockNumber(), 1);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        // Down moves by displayed line, so a wrapped paragraph takes more than one press to cross.
        // The caret's paragraph is recognised by its first five characters.
        QCOMPARE(box->textCursor().block().text().left(5), QStringLiteral("На по"));
        QVERIFY(box->isReadOnly());
    }

    void windowBackgroundIsPaleGreen()
    {
        Form4 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The viewport is grabbed and not the whole box, which keeps the frame and the scroll bar
        // out of the picture.
        QWidget *viewport = form.richTextBox1()->viewport();
        // The document's right margin is never written on.
        const QImage shot = viewport->grab().toImage();
        QCOMPARE(shot.pixelColor(viewport->width() - 2, viewport->height() / 2), QColor(216, 241, 211));
        QCOMPARE(shot.pixelColor(viewport->width() - 2, 1), QColor(216, 241, 211));
    }
};

// The class is declared in a source file, so the generated meta-object code has to be included
// after it.
QTEST_MAIN(TestRules)
#include "tst_rules.moc"
