/*
 * Moves the QMdiSubWindow around a window to one twip from the area's left edge, keeping its
 * height in the area.
 */
#include "core/windows/frame/SidePanelPlace.h"

#include "core/RunValues.h"
#include "core/windows/look/Twips.h"

#include <QMdiSubWindow>

void MoveToAreaLeftEdgeBesideSidePanel(QWidget* window)
{
    if (SidePanelWidth == 0)
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()); frame && frame->mdiArea())
        frame->move(TwipsToPixelsX(1), frame->y());
}
