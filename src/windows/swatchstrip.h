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
    explicit SwatchStrip(QWidget *parent = nullptr);

    // Element i of c1: where it stands and its colour.
    void setSwatch(int i, const Palette::PlaceTw &place, Palette::Rgb colour);
    const Palette::PlaceTw &place(int i) const { return m_places[i]; }
    void setFrameLines(const std::array<Palette::FrameLine, 8> &lines);
    const std::array<Palette::FrameLine, 8> &frameLines() const { return m_lines; }

    // The swatch under a point of the widget, or -1.
    int swatchAt(QPoint px) const;
    // The middle of a swatch, in widget pixels.
    QPoint centreOf(int i) const;

    // The pointer over the swatches: an eyedropper with its tip at the hot spot.
    static QCursor eyedropper();

signals:
    // Any button, as the player presses it on swatch i.
    void mouseDown(int i);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRect swatchRect(int i) const;
    void updateMask();

    std::array<Palette::PlaceTw, Palette::swatchCount> m_places{};
    std::array<Palette::Rgb, Palette::swatchCount> m_colours{};
    std::array<Palette::FrameLine, 8> m_lines{};
    int m_count = 1;
};
