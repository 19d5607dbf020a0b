#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace Reader {

// A sentence a reader must hear before the window that follows it speaks, whichever
// window that is. A reader that is still behind with the news when a new window comes
// up drops the news for the window, so the sentence does not race the window: the first
// dialog shown while this lives carries it ahead of its own name, which a reader says
// first of all as the window comes up. When no dialog is shown, the control says it as
// this goes. Nothing of it is seen: the window's caption stays as it is.
class SaidBeforeNextWindow : public QObject
{
public:
    SaidBeforeNextWindow(QWidget *control, QString sentence);
    ~SaidBeforeNextWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_control;
    QString m_sentence;
    bool m_told = false;
};

}
