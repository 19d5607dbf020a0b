#pragma once

#include <QDialog>

class Module1;
class QLineEdit;

// The new-record window: congratulates the player on the time, asks for a name and puts
// the record into best.pib on its line, then hands over to the records window.
class Form6 : public QDialog
{
    Q_OBJECT
public:
    // The constructor is the window's load: it places the window and writes the time
    // into the congratulation.
    Form6(Module1 &module, QWidget *parent);

    void Command1Click(); // "ОК"
    QLineEdit *text1() const { return m_text1; }

    // OK is the only way out: no close box, and Esc does nothing.
    void reject() override {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void saveRecord();
    void pasteName(const QString &text);

    Module1 &m_module;
    QLineEdit *m_text1;
};
