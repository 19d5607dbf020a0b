/*
 * Lays out five empty name-and-time rows, has the given Module1 load the records, then copies them
 * into the rows, all within the constructor. The row labels live in local arrays and not in
 * members, so no later method here refills them. The module belongs to the caller and is handed on
 * to the reader once the rows are complete.
 */
#include "windows/form3.h"

#include "shared/module1.h"
#include "desktop/twips.h"
#include "controls/controls.h"
#include "reader/reader.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

// Row i of the table: the name nik(i) and the time o(i) share its top.
constexpr int rowTop[5] = {240, 720, 1200, 1680, 2160};

QLabel *paleGreenLabel(QWidget *parent, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setGeometry(place);
    // QLabel leaves its background unpainted by default, so without this the Window colour set
    // below would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Controls::paleGreen);
    label->setPalette(palette);
    return label;
}

// There is only ever one records window.
void closeOtherWindows(const Form3 *self)
{
    // topLevelWidgets returns a list of its own, so closing a window does not upset the loop. The
    // window under construction is in that list too, hence the test against self.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *other = qobject_cast<Form3 *>(window); other && other != self && other->isVisible())
            other->close();
    }
}

}

Form3::Form3(Module1 &module, QWidget *parent)
    : QDialog(parent, Controls::dialogFrame)
{
    setWindowTitle(QStringLiteral("Рекордсмены"));
    setFixedSize(Twips::size(2685, 3240));

    // Label1 is made first, so it lies behind the rows.
    auto *panel = paleGreenLabel(this, Twips::rect(120, 120, 2415, 2535));
    panel->setObjectName(QStringLiteral("Label1"));
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    const QFont font = Controls::msSansSerif(12);
    std::array<QLabel *, 5> nik;
    std::array<QLabel *, 5> o;
    // Rows count from 0 here but from 1 in the object names and in the module: i = 4 makes nik5
    // and o5, filled from RecName(5) and RecTime(5).
    for (int i = 0; i < 5; ++i) {
        nik[i] = paleGreenLabel(this, Twips::rect(240, rowTop[i], 1575, 375));
        nik[i]->setObjectName(QStringLiteral("nik%1").arg(i + 1));
        nik[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        o[i] = paleGreenLabel(this, Twips::rect(1920, rowTop[i], 495, 405));
        o[i]->setObjectName(QStringLiteral("o%1").arg(i + 1));
        o[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        for (QLabel *label : {nik[i], o[i]}) {
            label->setFont(font);
            // A name that happens to hold markup such as <b> is shown letter for letter.
            label->setTextFormat(Qt::PlainText);
            Controls::keepTextBaseline(label);
        }
    }
    auto *command1 = new QPushButton(QStringLiteral("Закрыть"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(Twips::rect(840, 2760, 1095, 375));
    connect(command1, &QPushButton::clicked, this, &Form3::Command1Click);

    // The load.
    closeOtherWindows(this);
    Module1::PlaceDialog(this, 3);
    // Must come before the rows are filled, since RecName and RecTime are read from the module.
    module.LoadRecords(parent);
    for (int i = 0; i < 5; ++i) {
        nik[i]->setText(module.RecName(i + 1));
        o[i]->setText(QString::number(module.RecTime(i + 1)));
    }
    Reader::followRecords(command1, module);
}

void Form3::Command1Click()
{
    accept();
}
