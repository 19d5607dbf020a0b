#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTextEdit;

// The rules window "Сдвигайка": the rules of the game on pale green, and "Закрыть".
class Form4 : public QDialog
{
    Q_OBJECT
public:
    // The constructor is the window's load: it places the window and reads in the rules.
    explicit Form4(QWidget *parent = nullptr);

    void Command1Click(); // "Закрыть"

    QTextEdit *richTextBox1() const { return m_richTextBox1; }
    QPushButton *command1() const { return m_command1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadRules();

    QGroupBox *m_frame1;
    QTextEdit *m_richTextBox1;
    QPushButton *m_command1;
};
