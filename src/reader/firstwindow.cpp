#include "reader/firstwindow.h"

#include "reader/news.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>

namespace Reader {

SaidBeforeNextWindow::SaidBeforeNextWindow(QWidget *control, QString sentence)
    : m_control(control), m_sentence(std::move(sentence))
{
    QCoreApplication::instance()->installEventFilter(this);
}

SaidBeforeNextWindow::~SaidBeforeNextWindow()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (!m_told && m_control)
        sayOn(m_control, m_sentence);
}

bool SaidBeforeNextWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The name is the window's before a reader hears of the window at all: the show
    // event comes before the toolkit tells anyone that the window is there.
    if (event->type() == QEvent::Show && !m_told && watched->isWidgetType()) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow()) {
            m_told = true;
            const QString own = dialog->accessibleName().isEmpty() ? dialog->windowTitle() : dialog->accessibleName();
            // A message whose text opens with its title ("Информация: файл ...") has the
            // title said with the text, which a reader reads as the window comes up.
            const auto *box = qobject_cast<QMessageBox *>(dialog);
            const bool textSaysIt = box && box->text().startsWith(own);
            dialog->setAccessibleName(textSaysIt ? m_sentence : m_sentence + u' ' + own);
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }
    return QObject::eventFilter(watched, event);
}

}
