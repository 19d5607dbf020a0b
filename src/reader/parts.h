#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Reader {

// A part of a control that is no widget of its own: a cell, a line, a swatch, a menu
// item. It has no children and lives as long as its control.
template<typename Owner>
class PartOf : public QAccessibleInterface
{
public:
    explicit PartOf(Owner *owner) : m_owner(owner) {}

    bool isValid() const override { return m_owner; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<Owner> m_owner;
};

// A part that offers actions: it answers the toolkit's question for its action interface.
template<typename Owner>
class ActingPartOf : public PartOf<Owner>, public QAccessibleActionInterface
{
public:
    using PartOf<Owner>::PartOf;

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
};

// What a reader presses: a cell, a swatch, a menu item, NEW, a link. It offers the one
// action, press, while it can be pressed, and a press does what the mouse does there.
// Base is the toolkit's widget interface or a part that acts.
template<typename Base>
class Pressable : public Base
{
public:
    using Base::Base;

    QStringList actionNames() const override
    {
        return canPress() ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::pressAction() && canPress())
            press();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    virtual bool canPress() const { return true; }
    virtual void press() = 0;
};

}
