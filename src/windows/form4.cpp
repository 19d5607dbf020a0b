/*
 * Shows the rules, read from an RTF resource, in a read-only text box. The constructor builds the
 * controls and then calls loadRules, which turns the parsed paragraphs into blocks of the box's
 * document. An event filter on the box turns on keyboard selection at the first key press, so the
 * caret stays hidden from a player who uses just the mouse.
 */
#include "windows/form4.h"

#include "shared/module1.h"
#include "files/rtfreader.h"
#include "desktop/twips.h"
#include "controls/controls.h"

#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
const QString rulesResource = QStringLiteral(":/rules.rtf");
}

// Members are initialised in the order of their declaration, so m_frame1 must stay declared ahead
// of the two controls that take it as parent.
Form4::Form4(QWidget *parent)
    : QDialog(parent, Controls::dialogFrame),
      m_frame1(new QGroupBox(QStringLiteral("Правила игры"), this)),
      m_richTextBox1(new QTextEdit(m_frame1)),
      m_command1(new QPushButton(QStringLiteral("Закрыть"), m_frame1))
{
    setWindowTitle(QStringLiteral("Сдвигайка"));
    setFixedSize(Twips::size(3390, 3990));

    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(Twips::rect(0, 0, 3375, 3975));

    m_richTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m_richTextBox1->setGeometry(Twips::rect(120, 240, 3135, 3135));
    // The player reads the rules; there is nothing in them to change.
    m_richTextBox1->setReadOnly(true);
    m_richTextBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = m_richTextBox1->palette();
    colours.setColor(QPalette::Base, Controls::paleGreen);
    colours.setColor(QPalette::Text, Qt::black);
    m_richTextBox1->setPalette(colours);

    // The rules are read line by line with the arrow keys once the keyboard is used in
    // them; only then does the caret show.
    m_richTextBox1->installEventFilter(this);

    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Twips::rect(1080, 3480, 1335, 375));
    connect(m_command1, &QPushButton::clicked, this, &Form4::Command1Click);

    // The load.
    Module1::PlaceDialog(this, 4);
    loadRules();
}

// When the resource cannot be opened or parsed, the method returns early: the window still opens,
// with an empty box.
void Form4::loadRules()
{
    QFile file(rulesResource);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const std::optional<RtfDocument> rules = readRtf(file.readAll());
    if (!rules)
        return;

    QTextDocument *document = m_richTextBox1->document();
    QFont font(rules->fontName);
    // RTF gives font sizes in half-points: 17 means 8.5 points. Dividing by 2.0 keeps the half
    // that integer division would drop.
    font.setPointSizeF(rules->halfPoints / 2.0);
    document->setDefaultFont(font);
    // This cursor is separate from the box's own. The box's caret is pushed along by text inserted
    // at its position, which is why it is moved back to the start afterwards.
    QTextCursor cursor(document);
    for (qsizetype i = 0; i < rules->paragraphs.size(); ++i) {
        // An empty document already has one block, which takes the first paragraph. Three
        // paragraphs therefore need two new blocks; one more would leave a blank line on top.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(rules->paragraphs.at(i));
    }
    // The player starts reading at the top, with the caret there too.
    m_richTextBox1->moveCursor(QTextCursor::Start);
    m_richTextBox1->verticalScrollBar()->setValue(0);
}

bool Form4::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the box gets the key, and the event is passed on, so the very key
    // that turns the flag on already acts in the text. Later presses find the flag set and change
    // nothing.
    if (watched == m_richTextBox1 && event->type() == QEvent::KeyPress) {
        const Qt::TextInteractionFlags flags = m_richTextBox1->textInteractionFlags();
        if (!(flags & Qt::TextSelectableByKeyboard))
            m_richTextBox1->setTextInteractionFlags(flags | Qt::TextSelectableByKeyboard);
    }
    return QDialog::eventFilter(watched, event);
}

void Form4::Command1Click()
{
    accept();
}
