#pragma once

#include "palette/shading.h"
#include "palette/swatches.h"

#include <QWidget>

#include <array>

// The colour strip of the palette window, c1(0) ... c1(260) with the frame lines around
// its two rows, painted by one widget that lies over the whole of Frame1 and takes the
// mouse only where the strip is. Places are twips of Frame1.
class SwatchStrip : public QWidget
{
    Q_OBJECT
public:
    // What the strip holds: element i of c1, where it stands and its colour, for the
    // first count elements, and the frame lines.
    struct Contents
    {
        std::array<Palette::PlaceTw, Palette::swatchCount> places{};
        std::array<Palette::Rgb, Palette::swatchCount> colours{};
        std::array<Palette::FrameLine, 8> lines{};
        int count = 0;
    };

    // Shows a copy of the contents: they do not change while the strip is up.
    SwatchStrip(const Contents &contents, QWidget *parent);

    const Palette::PlaceTw &place(int i) const { return m_contents.places[i]; }
    const std::array<Palette::FrameLine, 8> &frameLines() const { return m_contents.lines; }

    // The swatch under a point of the widget, or -1.
    int swatchAt(QPoint px) const;
    // The middle of a swatch, in widget pixels.
    QPoint centreOf(int i) const;

    // The pointer over the swatches: an eyedropper with its tip at the hot spot.
    static QCursor eyedropper();

    int count() const { return m_contents.count; }
    Palette::Rgb colour(int i) const { return m_contents.colours[i]; }
    // The swatch's rectangle, in widget pixels.
    QRect swatchRect(int i) const;

    // The swatch the keyboard stands on; the arrows move it, Space and Enter pick it.
    // Its cursor is drawn once the keyboard has been used on the strip.
    int current() const { return m_current; }
    void setCurrent(int i);
    bool showsCursor() const { return m_keyboardUsed && hasFocus(); }

signals:
    // Any button, as the player presses it on swatch i; or Space or Enter on it.
    void mouseDown(int i);
    // The keyboard has moved to swatch i.
    void currentMoved(int i);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateMask();
    // The swatch of the other row that stands nearest below or above swatch i.
    int otherRow(int i) const;

    const Contents m_contents;
    int m_current = 0;
    // The swatch the last change of row left, while the keyboard has gone nowhere else.
    int m_rowLeft = -1;
    bool m_keyboardUsed = false;
};
