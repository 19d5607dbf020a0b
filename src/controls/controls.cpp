#include "controls/controls.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Controls {

void paintEtchedBorder(QPainter &painter, const QRect &rect)
{
    const auto box = [&](const QRect &r, const QColor &colour) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    };
    box(rect.adjusted(1, 1, 0, 0), QColor(255, 255, 255));
    box(rect.adjusted(0, 0, -1, -1), QColor(128, 128, 128));
}

void paintLine(QPainter &painter, QPoint from, QPoint to, const QColor &colour)
{
    if (from == to)
        return;
    // Without the last point, a line from a to b covers [a, b) going forward and
    // (b, a] going back.
    const auto span = [](int a, int b) { return a < b ? std::pair{a, b - a} : std::pair{b + 1, a - b}; };
    if (from.y() == to.y()) {
        const auto [x, w] = span(from.x(), to.x());
        painter.fillRect(QRect(x, from.y(), w, 1), colour);
    } else if (from.x() == to.x()) {
        const auto [y, h] = span(from.y(), to.y());
        painter.fillRect(QRect(from.x(), y, 1, h), colour);
    } else {
        painter.save();
        painter.setPen(QPen(colour, 1));
        painter.drawLine(from, to);
        painter.restore();
    }
}

QFont msSansSerif(qreal points)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow")});
    font.setPointSizeF(points);
    return font;
}

namespace {

// A font's line as the dialogs were laid out for it: ascent and descent from the Windows
// figures of its OS/2 table, and the line gap of its hhea table, each in pixels at the
// font's size, to the 64th of a pixel the toolkit measures in; none for a font without
// those tables.
struct Line
{
    qreal ascent = 0;
    qreal descent = 0;
    qreal leading = 0;
};

std::optional<Line> tableLine(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray os2 = raw.fontTable("OS/2");
    if (head.size() < 20 || hhea.size() < 10 || os2.size() < 78)
        return std::nullopt;
    const auto u16 = [](const QByteArray &table, int at) {
        return std::uint16_t(std::uint8_t(table[at]) << 8 | std::uint8_t(table[at + 1]));
    };
    const int unitsPerEm = u16(head, 18);
    if (unitsPerEm <= 0)
        return std::nullopt;
    const auto pixels = [&](int units) { return qRound(units * raw.pixelSize() / unitsPerEm * 64) / 64.0; };
    return Line{pixels(u16(os2, 74)), pixels(u16(os2, 76)), pixels(std::max<int>(0, std::int16_t(u16(hhea, 8))))};
}

// The table's line where the toolkit measures the font otherwise (some releases take the
// typographic figures of a font that asks for them); none where it measures it so.
std::optional<Line> differentLine(const QFont &font)
{
    const auto table = tableLine(font);
    const QFontMetricsF metrics(font);
    if (!table || (table->ascent == metrics.ascent() && table->descent == metrics.descent()
                   && table->leading == metrics.leading()))
        return std::nullopt;
    return table;
}

// Draws a label's text line by line with the baselines where the toolkit puts them for a
// font it measures by the given line: lines broken as the label breaks them, placed down
// as the toolkit places them (the first at the top, each next one on the next whole pixel
// below the line and its gap), the whole aligned in the label's box, and each line drawn
// with the font as the toolkit has it, moved to its baseline. Only the text: the label's
// background is the widget's own.
class TableLinePainter : public QObject
{
public:
    explicit TableLinePainter(QLabel *label) : QObject(label), m_label(label), m_line(differentLine(label->font()))
    {
        setObjectName(name);
        label->installEventFilter(this);
    }

    static constexpr char name[] = "tableLinePainter";

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label)
            return false;
        if (event->type() == QEvent::FontChange)
            m_line = differentLine(m_label->font());
        if (event->type() != QEvent::Paint || !m_line)
            return false;
        paint(*m_line);
        return true;
    }

private:
    void paint(const Line &table)
    {
        const QString text = m_label->text();
        if (text.isEmpty())
            return;
        const int margin = m_label->margin();
        const QRect box = m_label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const Qt::Alignment align = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
        const QFont font = m_label->font();
        const qreal ascent = QFontMetricsF(font, m_label).ascent();

        QString shown = text;
        shown.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(shown, font, m_label);
        QTextOption option;
        option.setWrapMode(m_label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        option.setTextDirection(m_label->layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = -table.leading;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_label->wordWrap() ? qMax<qreal>(0, box.width()) : 0x01000000);
            height = qCeil(height + table.leading);
            line.setPosition(QPointF(0, height + table.ascent - ascent));
            height += table.ascent + table.descent;
            if (height >= box.height())
                break;
        }
        layout.endLayout();

        qreal down = 0;
        if (align & Qt::AlignBottom)
            down = box.height() - height;
        else if (align & Qt::AlignVCenter)
            down = (box.height() - height) / 2;
        QPainter painter(m_label);
        painter.setFont(font);
        painter.setPen(m_label->palette().color(m_label->foregroundRole()));
        painter.setClipRect(box);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            qreal across = 0;
            if (align & Qt::AlignRight)
                across = box.width() - line.horizontalAdvance();
            else if (align & Qt::AlignHCenter)
                across = (box.width() - line.horizontalAdvance()) / 2;
            line.draw(&painter, QPointF(box.x() + across, box.y() + down));
        }
    }

    QLabel *m_label;
    std::optional<Line> m_line;
};

}

void keepTextBaseline(QLabel *label)
{
    if (!label->findChild<QObject *>(QLatin1StringView(TableLinePainter::name), Qt::FindDirectChildrenOnly))
        new TableLinePainter(label);
}

void keepTextBaseline(QLineEdit *edit)
{
    const auto line = differentLine(edit->font());
    if (!line)
        return;
    // The box centres a line as high as the font's whole-pixel height, and writes the text
    // on its whole-pixel ascent: with the box's text area lowered by the difference in
    // ascent and shortened at the bottom by what is left of the difference in height,
    // that line is centred where the table's line was, and the baseline stands where it did.
    const QFontMetrics now(edit->font());
    const int ascent = qRound(line->ascent) - now.ascent();
    const int height = qRound(line->ascent + line->descent) - now.height();
    const QMargins margins = edit->textMargins();
    edit->setTextMargins(margins.left(), margins.top() + ascent, margins.right(), margins.bottom() + height - ascent);
}

QSize textSize(const QLabel *label)
{
    QSize size = label->sizeHint();
    if (const auto line = differentLine(label->font()))
        size.setHeight(qCeil(line->ascent + line->descent));
    return size;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor buttonText()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

QColor inactiveCaption()
{
    return QApplication::palette().color(QPalette::Dark);
}

QColor scrollBar()
{
    return QApplication::palette().color(QPalette::Midlight);
}

}

void EtchedFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Controls::paintEtchedBorder(p, rect());
}

ClickArea::ClickArea(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ClickArea::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown(event->button());
}

void ClickArea::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseUp(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click in quick succession is one more press, as the player meant it.
    mousePressEvent(event);
}

void ClickArea::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
