#pragma once

#include <QDialog>

// The records window "Рекордсмены": the five best times with their holders, best first,
// as best.pib holds them when the window opens.
class Form3 : public QDialog
{
    Q_OBJECT
public:
    // The constructor is the window's load: it closes the new-record window and any
    // records window still open, places itself, reads best.pib and fills its rows.
    explicit Form3(QWidget *parent = nullptr);

    void Command1Click(); // "Закрыть"
};
