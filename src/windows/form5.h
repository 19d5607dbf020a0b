#pragma once

#include "palette/shading.h"
#include "palette/swatches.h"
#include "controls/swatchstrip.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QPushButton;
class SampleTile;

// The palette window "Палитра": the colour strip, the sample tile shaded from the
// chosen colour, OK and "Отмена". The main window loads it unseen at start-up for its
// colours alone, so its controls are made only when it is first polished: shown, drawn,
// or asked for one of them.
class Form5 : public QDialog
{
    Q_OBJECT
public:
    // The constructor is the window's load: it places the window, builds the strip and
    // reads the chosen colour from set.pib.
    explicit Form5(QWidget *parent = nullptr);
    ~Form5() override;

    // The chosen colour, as read or picked.
    std::int16_t PalRed = 0;
    std::int16_t PalGreen = 0;
    std::int16_t PalBlue = 0;

    // Repaints the sample tile from the chosen colour.
    void Raskr();

    // The handlers, by the control and event they belong to.
    void c1MouseDown(int index); // any button on a swatch
    void Command1Click();        // OK
    void Command2Click();        // "Отмена"

    // What the sample tile shows.
    const Palette::TileColours &sample() const { return m_sample; }
    // The hidden captions of swatch i: its red, green and blue as plain digits.
    const QString &r1(int i) const { return m_r1[i]; }
    const QString &g1(int i) const { return m_g1[i]; }
    const QString &b1(int i) const { return m_b1[i]; }

    SwatchStrip *strip() const { return ensurePolished(), m_strip; }
    QWidget *sampleTile() const;
    QPushButton *command1() const { return ensurePolished(), m_command1; }
    QPushButton *command2() const { return ensurePolished(), m_command2; }

signals:
    // OK: the sample's colours are for the board and displays from now on.
    void sampleChosen(const Palette::TileColours &sample);

protected:
    bool event(QEvent *event) override;

private:
    void makeControls();
    void setSwatch(int i, const Palette::PlaceTw &place, Palette::Rgb colour);
    void buildStrip();
    void placeFrameLines();
    void readSettings();

    Palette::TileColours m_sample;
    std::array<QString, Palette::swatchCount> m_r1;
    std::array<QString, Palette::swatchCount> m_g1;
    std::array<QString, Palette::swatchCount> m_b1;
    SwatchStrip::Contents m_c1;
    QWidget *m_frame1 = nullptr;
    SwatchStrip *m_strip = nullptr;
    QWidget *m_frame2 = nullptr;
    SampleTile *m_frame3 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};
