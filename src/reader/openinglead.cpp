#include "reader/openinglead.h"

#include "reader/parts.h"

#include <QEvent>
#include <QHash>
#include <QLineEdit>

namespace Reader {
namespace {

QHash<const QObject *, OpeningLead *> &leads()
{
    static QHash<const QObject *, OpeningLead *> all;
    return all;
}

// The box's words: the name it holds, then its description (what to type, and how the
// window goes on). A reader that comes to the line from outside the box says the box's
// own name and text on the way, as it says every place it passes through.
class LeadLine : public PartOf<QLineEdit>
{
public:
    using PartOf::PartOf;

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_owner)
            return {};
        const QString held = m_owner->text();
        const QString about = m_owner->accessibleDescription();
        return held.isEmpty() ? about : held + QStringLiteral(". ") + about;
    }
    // Heard, never seen or reviewed.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.invisible = !m_owner || !m_owner->isVisible();
        // Beside the box, which keeps the focus: a reader that looks for the focus finds
        // the box first, and the line is still news to it. Once the lead is over the
        // focus is the box's alone.
        s.focused = m_owner && m_owner->hasFocus() && OpeningLead::of(m_owner);
        return s;
    }
};

}

OpeningLead::OpeningLead(QLineEdit *box) : QObject(box), m_box(box)
{
    m_line = QAccessible::registerAccessibleInterface(new LeadLine(box));
    leads().insert(box, this);
    box->installEventFilter(this);
}

OpeningLead::~OpeningLead()
{
    end();
    QAccessible::deleteAccessibleInterface(m_line);
}

OpeningLead *OpeningLead::of(const QObject *box)
{
    return leads().value(box);
}

QAccessibleInterface *OpeningLead::line() const
{
    return QAccessible::accessibleInterface(m_line);
}

bool OpeningLead::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusOut:
    case QEvent::Hide:
        end();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void OpeningLead::end()
{
    if (!leads().remove(m_box))
        return;
    m_box->removeEventFilter(this);
    // The line stays as long as the box: a reader still on it goes on asking after it
    // for a while (Orca 48 asks again and again after a place that is gone). It takes
    // the box's news for its own as the caret of the focused box moves.
}

QAccessibleInterface *leadInPlaceOf(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || event->child() >= 0)
        return nullptr;
    const OpeningLead *lead = OpeningLead::of(event->object());
    return lead ? lead->line() : nullptr;
}

}
