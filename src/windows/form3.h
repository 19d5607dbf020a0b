#pragma once

#include <QDialog>

class Module1;

// The records window "Рекордсмены": the five best times with their holders, best first,
// as best.pib holds them when the window opens.
class Form3 : public QDialog
{
    Q_OBJECT
public:
    // The constructor is the window's load: it closes any records window still open,
    // places itself, reads best.pib and fills its rows.
    Form3(Module1 &module, QWidget *parent);

    void Command1Click(); // "Закрыть"
};
