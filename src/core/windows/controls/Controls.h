#pragma once

// The room of the controls: what every made control is given (this file: MakeControl), the option
// buttons and check boxes (ChoiceButtons), the up-down arrows (SpinArrows), the month calendar
// (MonthCalendar), the imaging control (ImagingControl) and the main window's popup menus
// (PopupMenus). Any window may use them; entry fields and lists have rooms of their own (fields/,
// lists/).

#include "core/windows/look/Twips.h"

#include <QLatin1String>
#include <QString>
#include <utility>

class QWidget;

// Gives a made control what every control of its kind has in the program: a push button answers
// Enter while it has the focus, in a window as in a dialog (the toolkit does so only in dialogs),
// and acts only once it has taken the focus (ActOnlyFromFocus); an option button or a check box is
// never left down by a box shown as it was clicked (KeepUpAfterABox).
void PrepareControl(QWidget* control);

// The control factory of every window: a control of type W, made as W(args..., parent) and named
// `name`, the control's name in the window's design, by which tests and scenarios find it.
template <class W, class... Args>
W* MakeControl(QWidget* parent, const char* name, Args&&... args)
{
    auto* control = new W(std::forward<Args>(args)..., parent);
    control->setObjectName(QLatin1String(name));
    PrepareControl(control);
    return control;
}

// The same, placed at `place` relative to the parent.
template <class W, class... Args>
W* MakeControlAt(QWidget* parent, const char* name, const TwipsRect& place, Args&&... args)
{
    W* control = MakeControl<W>(parent, name, std::forward<Args>(args)...);
    PlaceInTwips(control, place);
    return control;
}

// The name of element `index` of a control array: "Text1(13)", "conto(0)".
inline QString ControlArrayName(const char* name, int index)
{
    return QLatin1String(name) + u'(' + QString::number(index) + u')';
}

// Element `index` of the control array `name`, placed at `place`.
template <class W, class... Args>
W* MakeArrayControlAt(QWidget* parent, const char* name, int index, const TwipsRect& place, Args&&... args)
{
    auto* control = new W(std::forward<Args>(args)..., parent);
    control->setObjectName(ControlArrayName(name, index));
    PrepareControl(control);
    PlaceInTwips(control, place);
    return control;
}
