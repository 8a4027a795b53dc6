#pragma once

#include <QList>
#include <QString>

class QWidget;

// What a person's mouse reaches: a click at the centre of a control goes, through its window, to
// the widget drawn on top there, which may be another control lying over it.

// The widget under the centre of `control` as its window routes a click: `control` itself (or
// a part of it, such as the entry field of a combo box) when nothing covers it.
QWidget* WidgetAtCentreOf(QWidget* control);

// True when a click at the centre of `control` reaches it.
bool ReachedAtCentre(QWidget* control);

// Clicks the centre of `control` as a person does: through its window, so that whatever lies on
// top there takes the click.
void ClickAtCentre(QWidget* control);

// A name for a widget in a failure: its object name, or its class and the nearest named ancestor.
QString DescribeWidget(const QWidget* widget);

// The visible controls of `window` (a window of its own or a child window in the main window's
// area) that take input: buttons, entry fields, combo boxes, spin boxes, text areas and lists (not
// the parts inside a combo or spin box).
QList<QWidget*> InputControls(QWidget* window);

// Test check, one line per window: every input control of the shown `window` is what lies under
// its own centre. Each covered control is a failure naming what covers it.
void ExpectInputControlsReachable(QWidget* window);
