#include "core/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

// Procedures also run without a screen (tools, tests of procedures): then there is no pointer.

void ShowHourglassPointer()
{
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ShowArrowPointer()
{
    if (!qGuiApp)
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
