#pragma once

#include "core/windows/Twips.h"

#include <QLatin1String>
#include <utility>

class QWidget;

// The control factory of every window: a control of type W, made as W(args..., parent) and named
// `name`, the control's name in the window's design, by which tests and scenarios find it.
template <class W, class... Args>
W* MakeControl(QWidget* parent, const char* name, Args&&... args)
{
    auto* control = new W(std::forward<Args>(args)..., parent);
    control->setObjectName(QLatin1String(name));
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
