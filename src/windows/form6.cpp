#include "windows/form6.h"

#include "records/loadrecords.h"
#include "shared/module1.h"
#include "desktop/twips.h"
#include "controls/controls.h"
#include "reader/reader.h"
#include "windows/closedwindows.h"
#include "windows/form3.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QValidator>

#include <memory>

namespace {

// Refuses what best.pib could not hold; everything else may be typed.
class NameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        for (QChar c : input) {
            if (!Records::nameAccepts(c))
                return Invalid;
        }
        return Acceptable;
    }
};

}

Form6::Form6(Module1 &module, QWidget *parent)
    : QDialog(parent, Controls::dialogFrameWithoutClose), m_module(module)
{
    setWindowTitle(QStringLiteral("Сдвигайка"));
    setFixedSize(Twips::size(2415, 1860));

    auto *frame1 = new EtchedFrame(this);
    frame1->setGeometry(Twips::rect(0, -80, 2415, 1935));
    auto *label1 = new QLabel(QStringLiteral("Мои поздравления вы уложились в"), frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(Twips::rect(120, 120, 2415, 495));
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *label2 = new QLabel(QStringLiteral("Введите ваше имя:"), frame1);
    label2->setGeometry(Twips::rect(120, 600, 2295, 255));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *label : {label1, label2}) {
        label->setFont(Controls::msSansSerif(9.75));
        label->setTextFormat(Qt::PlainText);
        Controls::keepTextBaseline(label);
    }
    m_text1 = new QLineEdit(Module1::firstName, frame1);
    m_text1->setGeometry(Twips::rect(360, 960, 1695, 375));
    m_text1->setFont(Controls::msSansSerif(12));
    Controls::keepTextBaseline(m_text1);
    m_text1->setMaxLength(8);
    m_text1->setValidator(new NameValidator(m_text1));
    m_text1->installEventFilter(this);
    // What an end of the program before OK saves.
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) { m_module.NameTyped(text); });
    auto *command1 = new QPushButton(QStringLiteral("ОК"), frame1);
    command1->setGeometry(Twips::rect(600, 1440, 1215, 375));
    // Enter in the name box must not press OK.
    command1->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, &Form6::Command1Click);
    // A reader says the congratulation with the name box.
    label1->setBuddy(m_text1);
    m_text1->setFocus();
    m_text1->selectAll();
    Reader::followNameBox(m_text1, label2);

    // The load.
    Module1::PlaceDialog(this, 6);
    label1->setText(QStringLiteral("Мои поздравления вы уложились в ") + QString::number(module.GameTime())
                    + QStringLiteral(" сек."));
}

bool Form6::eventFilter(QObject *watched, QEvent *event)
{
    // GotFocus of Text1: the first key typed replaces the whole name.
    if (watched == m_text1 && event->type() == QEvent::FocusIn)
        m_text1->selectAll();
    // A pasted name keeps what a name can hold, as typing it would, up to eight: the
    // box's limit cuts a paste before its validator sees it, so the paste is sifted first.
    if (watched == m_text1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        pasteName(QGuiApplication::clipboard()->text());
        return true;
    }
    if (watched == m_text1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
        && QGuiApplication::clipboard()->supportsSelection()) {
        m_text1->deselect();
        pasteName(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    if (watched == m_text1 && event->type() == QEvent::ContextMenu) {
        std::unique_ptr<QMenu> menu(m_text1->createStandardContextMenu());
        if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            connect(paste, &QAction::triggered, m_text1, [this] { pasteName(QGuiApplication::clipboard()->text()); });
        }
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form6::pasteName(const QString &text)
{
    // A paste with nothing in it a name can hold changes nothing, as a refused key does.
    const QString kept = Records::nameCharacters(text);
    if (!kept.isEmpty() || text.isEmpty())
        m_text1->insert(kept);
}

void Form6::Command1Click()
{
    m_module.NewRecName = m_text1->text();
    if (m_module.NewRecName.isEmpty())
        return;
    saveRecord();

    // The records window takes over from this one, and stays open without modality.
    ClosedWindows::forget<Form3>(parentWidget());
    (new Form3(m_module, parentWidget()))->show();
}

void Form6::saveRecord()
{
    m_module.SaveNewRecord(this, {m_module.NewRecName, m_module.GameTime()});
    done(QDialog::Accepted);
}
