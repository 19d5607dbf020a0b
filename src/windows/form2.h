#pragma once

#include "controls/linklabel.h"

#include <QDialog>

// The About window "О программе": the game's name, version and date, the author, and
// the two links that open the home page and a new mail to the author.
class Form2 : public QDialog
{
    Q_OBJECT
public:
    // The constructor is the window's load: it places the window and gives the home-page
    // link the mail link's pointer.
    explicit Form2(QWidget *parent = nullptr);

    void mail1MouseDown(Qt::MouseButton button);
    void Label10MouseDown(Qt::MouseButton button);

    LinkLabel *mail1() const { return m_mail1; }
    LinkLabel *label10() const { return m_label10; }

private:
    LinkLabel *m_mail1 = nullptr;
    LinkLabel *m_label10 = nullptr;
};
