#include "windows/form2.h"

#include "buildsettings.h"
#include "palette/shading.h"
#include "shared/module1.h"
#include "desktop/platform.h"
#include "desktop/twips.h"
#include "controls/controls.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

const QString pictureResource = QStringLiteral(":/about/board.png");
const QString linkCursorResource = QStringLiteral(":/cursors/link.xpm");
// The tip of the pointing finger in the cursor picture.
constexpr int linkHotX = 6;
constexpr int linkHotY = 0;
// What the frame's etched border takes from its inside, in pixels.
constexpr int etchedBorder = 2;

// The faces the labels are written in. Frame: what the frame gives the labels that name
// no font of their own.
enum class Face { Frame, Title, Version, Small };

// The labels of Frame1, places relative to the frame. Without a colour a label writes in
// the button-text colour; a label sized to its text takes its width and height from it.
struct LabelRow
{
    const char *name;
    int left, top, width, height;
    const char *caption;
    const Palette::Rgb *colour;
    Face face;
    bool centred;
    bool sizedToText;
    bool transparent;
    bool link;
};

constexpr Palette::Rgb green{0, 192, 0};
constexpr Palette::Rgb yellow{255, 255, 0};
constexpr Palette::Rgb mailBlue{29, 17, 255};
constexpr Palette::Rgb blue{0, 0, 255};

// "Version " and the version the project builds, joined as the program is compiled.
constexpr std::string_view versionWord = "Version ";
constexpr auto versionCaption = [] {
    std::array<char, versionWord.size() + std::size(BuildSettings::version)> caption{};
    std::copy(versionWord.begin(), versionWord.end(), caption.begin());
    std::copy(std::begin(BuildSettings::version), std::end(BuildSettings::version), caption.begin() + versionWord.size());
    return caption;
}();

constexpr LabelRow labelTable[] = {
    // name      left  top   width height caption                 colour     face          centred sized  transp link
    {"Label1",      0,  120, 2175, 375, "Сдвигайка",              &green,    Face::Title,   true,  false, true,  false},
    {"Label2",    960,  480, 1455, 255, versionCaption.data(),    &yellow,   Face::Version, false, false, true,  false},
    {"Label3",    120,  670, 1095, 255, "Июль 2003 г.",           nullptr,   Face::Frame,   false, false, true,  false},
    {"Label4",    120, 1070, 2190, 195, BuildSettings::author,    nullptr,   Face::Small,   false, true,  true,  false},
    {"Label9",    120, 1670,  510, 255, "E-Mail:",                nullptr,   Face::Frame,   false, false, true,  false},
    {"mail1",     630, 1665, 1410, 195, BuildSettings::email,     &mailBlue, Face::Small,   false, true,  true,  true},
    {"Label8",    120, 1870,  870, 195, "Home page:",             nullptr,   Face::Frame,   false, true,  false, false},
    {"Label10",  1000, 1875, 1290, 195, BuildSettings::homeHost,  &blue,     Face::Small,   false, true,  true,  true},
};

// Where Tahoma is missing, Liberation Sans stands in for it.
QFont faceFont(Face face)
{
    QFont font = Controls::msSansSerif(9.75);
    switch (face) {
    case Face::Frame:
        break;
    case Face::Title:
        font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
        font.setPointSizeF(18);
        font.setBold(true);
        font.setItalic(true);
        break;
    case Face::Version:
        font.setPointSizeF(9.75);
        font.setBold(true);
        font.setItalic(true);
        break;
    case Face::Small:
        font.setPointSizeF(8.25);
        font.setBold(true);
        break;
    }
    return font;
}

// A label sized to its text. The author, the host and the address are build settings of
// any length: one too long for the frame is written smaller rather than cut off, since a
// link must show all of what it opens.
void sizeToText(QLabel *label, int right)
{
    constexpr double smallest = 6.0;
    QFont font = label->font();
    while (label->x() + label->sizeHint().width() > right && font.pointSizeF() > smallest) {
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
        label->setFont(font);
        Controls::keepTextBaseline(label);
    }
    label->resize(Controls::textSize(label));
}

}


Form2::Form2(QWidget *parent)
    : QDialog(parent, Controls::dialogFrame)
{
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(Twips::size(4485, 2265));

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(Twips::rect(120, 120, 1740, 2040));
    image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    image1->setLineWidth(1);
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1->setPixmap(QPixmap(pictureResource));

    auto *frame1 = new EtchedFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(Twips::rect(1920, 0, 2415, 2160));
    frame1->setFont(faceFont(Face::Frame));

    for (const LabelRow &row : labelTable) {
        const QString name = QString::fromLatin1(row.name);
        auto *label = row.link ? new LinkLabel(frame1) : new QLabel(frame1);
        label->setObjectName(name);
        label->setText(QString::fromUtf8(row.caption));
        label->setTextFormat(Qt::PlainText);
        if (row.face != Face::Frame)
            label->setFont(faceFont(row.face));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText,
                         row.colour ? Palette::compose(*row.colour) : Controls::buttonText());
        colours.setColor(QPalette::Window, Controls::buttonFace());
        label->setPalette(colours);
        label->setAutoFillBackground(!row.transparent);
        if (row.centred)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setGeometry(Twips::rect(row.left, row.top, row.width, row.height));
        Controls::keepTextBaseline(label);
        if (row.sizedToText)
            sizeToText(label, frame1->width() - etchedBorder);
        // Tab reaches every text of the window in turn, for a reader to say; nothing of
        // it is drawn. A caption that names a link is said with its link instead.
        if (!label->text().isEmpty())
            label->setFocusPolicy(Qt::TabFocus);
    }

    m_mail1 = frame1->findChild<LinkLabel *>(QStringLiteral("mail1"));
    m_label10 = frame1->findChild<LinkLabel *>(QStringLiteral("Label10"));
    for (const auto &[caption, link] : {std::pair{"Label9", m_mail1}, std::pair{"Label8", m_label10}}) {
        auto *label = frame1->findChild<QLabel *>(QString::fromLatin1(caption));
        label->setBuddy(link);
        label->setFocusPolicy(Qt::NoFocus);
    }
    m_mail1->setCursor(QCursor(QPixmap(linkCursorResource), linkHotX, linkHotY));
    connect(m_mail1, &LinkLabel::mouseDown, this, &Form2::mail1MouseDown);
    connect(m_label10, &LinkLabel::mouseDown, this, &Form2::Label10MouseDown);

    // The title takes no focus: a label that can take it is drawn anew by itself, which
    // shifts the edges of the title's slanted letters, and the window must look as it
    // always has. The version, where the keyboard starts, is said with the title as its
    // label: a reader that reads a window's loose texts as the window comes up passes
    // over a label's text, and says the title once, with the version.
    auto *title = frame1->findChild<QLabel *>(QStringLiteral("Label1"));
    auto *version = frame1->findChild<QLabel *>(QStringLiteral("Label2"));
    title->setFocusPolicy(Qt::NoFocus);
    title->setBuddy(version);
    version->setFocus();

    // The load.
    Module1::PlaceDialog(this, 2);
    m_label10->setCursor(m_mail1->cursor());
}

void Form2::mail1MouseDown(Qt::MouseButton)
{
    Platform::get().openUrl(QStringLiteral("mailto:") + m_mail1->text());
}

void Form2::Label10MouseDown(Qt::MouseButton)
{
    Platform::get().openUrl(QStringLiteral("http://") + m_label10->text());
}
