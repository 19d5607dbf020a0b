#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPainter;

// Small pieces the windows share: the etched border of a frame, and a label that takes
// the mouse wherever it stands, also where it is transparent.
namespace Controls {

// The etched border a frame without caption draws along its edges.
void paintEtchedBorder(QPainter &painter, const QRect &rect);

// A dialog of fixed size with a title and a close box, and no minimise or maximise
// button; without the close box for a window the player must answer.
inline constexpr Qt::WindowFlags dialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                             | Qt::MSWindowsFixedSizeDialogHint;
inline constexpr Qt::WindowFlags dialogFrameWithoutClose = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                         | Qt::MSWindowsFixedSizeDialogHint;

// A one-pixel line across or down, in widget pixels, drawn as the desktop draws a line:
// the first point is painted, the last is not. Painted as a rectangle so that it stays
// whole and in place at any scale factor.
void paintLine(QPainter &painter, QPoint from, QPoint to, const QColor &colour);

// A font the windows name as MS Sans Serif. Where that face is missing, Liberation Sans
// Narrow takes its place: it keeps every text within the box drawn for MS Sans Serif and
// breaks a wrapping text where MS Sans Serif does, which the wider faces a desktop falls
// back to do not.
QFont msSansSerif(qreal points);

// Keeps a label's text where the dialogs were laid out for it: every line on the baseline
// the toolkit gives it for a font measured by its tables' Windows ascent and descent and
// its line gap. Some releases of the toolkit measure a font that asks for it by its
// typographic figures instead, which for Liberation Sans Narrow (as Debian 13 builds it)
// give a smaller ascent and a line gap, and would lift the first line of a text by a pixel
// and every further line by one more. There the label's text is drawn by the table's line;
// where the toolkit measures the font as its tables do, the label draws itself as ever.
void keepTextBaseline(QLabel *label);
// The same for the text of a one-line text box.
void keepTextBaseline(QLineEdit *edit);

// The size of a label sized to its text: its size hint, but where the toolkit measures the
// font otherwise than its tables, as high as the font's line is by its tables, as the label
// would be where the toolkit measures the font so.
QSize textSize(const QLabel *label);

// The pale green behind the records table and the rules.
inline const QColor paleGreen(216, 241, 211);

// The desktop's colours by role, from the application palette, so that they follow the
// desktop's colour scheme. The caption of an inactive window and the track of a scroll
// bar have no roles of their own in the palette; the classic desktop paints them in the
// same greys as a control's shadow and its lit inner edge, so those roles stand for them.
QColor buttonFace();
QColor buttonText();
QColor inactiveCaption();
QColor scrollBar();

}

// A frame without caption: a container with the etched border along its edges.
class EtchedFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A transparent label with mouse handlers. While visible it takes every press in its
// rectangle and hides it from the controls behind it.
class ClickArea : public QWidget
{
    Q_OBJECT
public:
    explicit ClickArea(QWidget *parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    // The left button went down and came up again over the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
