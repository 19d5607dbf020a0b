#include "reader/controlreaders.h"

#include "controls/clockdisplay.h"
#include "controls/linklabel.h"
#include "controls/newbutton.h"
#include "reader/openinglead.h"
#include "reader/parts.h"
#include "desktop/twips.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace Reader {
namespace {

// The text of a control is one run with nothing of its own. (The toolkit's text boxes
// give a run for each character that holds nothing, not even the character, and Orca,
// joining them, drops the last character of the line: "Никт" for "Никто".)
QString wholeRun(int offset, int count, int *startOffset, int *endOffset)
{
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
    } else {
        *startOffset = 0;
        *endOffset = count;
    }
    return {};
}

// The clock reads as the digits it shows: its name, and its text, which a reader asks
// for afresh each time it reads it (flat review does); the name a reader keeps once it
// has it, and the clock tells no news of each second.
class ClockInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ClockInterface(ClockDisplay *clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return digits();
        return QAccessibleWidget::text(t);
    }

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset <= endOffset ? digits().mid(startOffset, endOffset - startOffset) : QString();
    }
    int characterCount() const override { return int(digits().size()); }
    // The digits stand side by side over the clock's face.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count)
            return {};
        const QRect face = Twips::rect(120, 160, 495, 255);
        const int left = face.left() + face.width() * offset / count;
        const int right = face.left() + face.width() * (offset + 1) / count;
        return {widget()->mapToGlobal(QPoint(left, face.top())), QSize(right - left, face.height())};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0; i < characterCount(); ++i) {
            if (characterRect(i).contains(point))
                return i;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return wholeRun(offset, characterCount(), startOffset, endOffset);
    }

private:
    QString digits() const { return static_cast<ClockDisplay *>(widget())->text(); }
};

// The NEW button. The label that takes the mouse inside it is no control of its own.
class NewButtonInterface : public Pressable<QAccessibleWidget>
{
public:
    explicit NewButtonInterface(NewButton *button) : Pressable(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Новая игра");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    void press() override { emit static_cast<NewButton *>(widget())->clicked(); }
};

// A link of the About window; pressing it opens what the link shows, as the mouse does.
class LinkInterface : public Pressable<QAccessibleWidget>
{
public:
    explicit LinkInterface(LinkLabel *label) : Pressable(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

protected:
    void press() override { emit static_cast<LinkLabel *>(widget())->mouseDown(Qt::LeftButton); }
};

// A text box, read whole.
class TextBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextBoxInterface(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // While the box leads a reader as its window opens, the line of its words is its child.
    int childCount() const override { return line() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? line() : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == line() ? 0 : -1;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = *startOffset + int(box()->selectedText().size());
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        QStyleOptionFrame option;
        option.initFrom(box());
        const QRect inside = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box())
                                 .marginsRemoved(box()->textMargins());
        // The box keeps two pixels clear inside its contents before the text begins.
        constexpr int textMargin = 2;
        const QFontMetrics metrics(box()->font());
        const int left = inside.left() + textMargin + metrics.horizontalAdvance(text.left(offset));
        const QRect r(left, inside.top(), metrics.horizontalAdvance(text.at(offset)), inside.height());
        return {box()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return wholeRun(offset, characterCount(), startOffset, endOffset);
    }

private:
    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }
    QAccessibleInterface *line() const
    {
        const OpeningLead *lead = OpeningLead::of(box());
        return lead ? lead->line() : nullptr;
    }
};

}

QAccessibleInterface *clockInterface(ClockDisplay *clock)
{
    return new ClockInterface(clock);
}

QAccessibleInterface *newButtonInterface(NewButton *button)
{
    return new NewButtonInterface(button);
}

QAccessibleInterface *linkInterface(LinkLabel *label)
{
    return new LinkInterface(label);
}

QAccessibleInterface *textBoxInterface(QLineEdit *box)
{
    return new TextBoxInterface(box);
}

}
