#pragma once

#include "core/windows/fields/KeyCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>

// What the program's one-column lists (ListControl, LongListControl) do with keys and double
// clicks: every key is first offered to the window as ListKeyEvent (a handler that takes it sets
// the code to 0, and the list then does nothing with it); Enter with a line chosen, and a double
// click on a line, are ListChoose.
namespace list_events {

// True when the key was taken here: the list's own handling must not see it.
template <class List> bool takeKey(List& list, QKeyEvent* event)
{
    int code = KeyCodeOf(*event);
    if (code != KeyCode::None) {
        emit list.ListKeyEvent(code);
        if (code == KeyCode::None) {
            event->accept();
            return true;
        }
    }
    if (code == KeyCode::Enter && list.ListSelectedIndex() >= 0) {
        event->accept();
        emit list.ListChoose();
        return true;
    }
    return false;
}

// After the list's own handling of a double click.
template <class List> void doubleClicked(List& list, QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && list.indexAt(event->position().toPoint()).isValid())
        emit list.ListChoose();
}

} // namespace list_events
