#include "support/testsupport.h"

#include "records/loadrecords.h"
#include "shared/module1.h"
#include "windows/form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace TestSupport {

TempCwd::TempCwd() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

TempCwd::~TempCwd()
{
    QDir::setCurrent(m_previous);
}

QStringList TempCwd::files() const
{
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

FreshStart::FreshStart()
{
    Module1::reset();
    Records::forgetUnsavedTable();
}

std::unique_ptr<Form1> shownMainWindow()
{
    auto form = std::make_unique<Form1>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    return form;
}

void addPlacementRows()
{
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<QPoint>("dialogAt");
    QTest::newRow("main at 2970, 2640 twips") << QPoint(198, 176) << QPoint(271, 246);
    QTest::newRow("main in the corner") << QPoint(0, 0) << QPoint(73, 70);
    QTest::newRow("main moved") << QPoint(300, 40) << QPoint(373, 110);
}

QByteArray readBytes(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void whenModal(std::function<void(QWidget *modal)> act, int timeoutMs)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("whenModal"));
    auto waited = std::make_shared<int>(0);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, waited, timeoutMs] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (++*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
        timer->setInterval(1);
    });
    timer->start();
}

void cancelWhenModal()
{
    qDeleteAll(qApp->findChildren<QTimer *>(QStringLiteral("whenModal"), Qt::FindDirectChildrenOnly));
}

namespace {
QWidget *frontAt(QWidget *window, QPoint &point)
{
    QWidget *target = window->childAt(point);
    if (!target)
        return window;
    point = target->mapFrom(window, point);
    return target;
}
}

void clickAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    QWidget *target = frontAt(window, point);
    QTest::mouseClick(target, button, {}, point);
}

void pressAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    QWidget *target = frontAt(window, point);
    QTest::mousePress(target, button, {}, point);
}

void releaseAt(QWidget *window, QPoint point, Qt::MouseButton button)
{
    QWidget *target = frontAt(window, point);
    QTest::mouseRelease(target, button, {}, point);
}

}
