#pragma once

class ClockDisplay;
class LinkLabel;
class NewButton;
class QAccessibleInterface;

// The main window's clock and NEW button and the About window's links, as a reader
// finds them.
namespace Reader {

QAccessibleInterface *clockInterface(ClockDisplay *clock);
QAccessibleInterface *newButtonInterface(NewButton *button);
QAccessibleInterface *linkInterface(LinkLabel *label);

}
