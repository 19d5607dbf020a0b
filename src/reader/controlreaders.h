#pragma once

class ClockDisplay;
class LinkLabel;
class NewButton;
class QAccessibleInterface;
class QLineEdit;

// The main window's clock and NEW button, the About window's links and the new-record
// window's name box, as a reader finds them.
namespace Reader {

QAccessibleInterface *clockInterface(ClockDisplay *clock);
QAccessibleInterface *newButtonInterface(NewButton *button);
QAccessibleInterface *linkInterface(LinkLabel *label);
QAccessibleInterface *textBoxInterface(QLineEdit *box);

}
