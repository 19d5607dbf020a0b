#pragma once

#include <QAccessible>
#include <QObject>

class QLineEdit;

namespace Reader {

// A box its window opens on leads a reader to the box's own words as the window comes up:
// what the box holds and what it is for, on a line of the box's own. A reader that is
// behind when the window comes up can take the box for its place without a word (from the
// box's news, or finding the focus as it handles a key pressed in the window before), and
// a place it already stands on is no news: the box's own word of its focus would go
// unheard. The line is a place it has not been on, so it is heard whichever way the
// reader came, and only once: the toolkit's word of the box's focus goes to the line in
// its place. The lead lasts until the player presses a key in the box or leaves it.
class OpeningLead : public QObject
{
public:
    explicit OpeningLead(QLineEdit *box);
    ~OpeningLead() override;

    // The lead of the box, while it lasts.
    static OpeningLead *of(const QObject *box);
    QAccessibleInterface *line() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    QLineEdit *m_box;
    QAccessible::Id m_line = 0;
};

// Where the toolkit's news goes instead: the box's focus to its line while it leads;
// nullptr for all other news, which goes on as it is.
QAccessibleInterface *leadInPlaceOf(QAccessibleEvent *event);

}
