/*
 * Pops every override cursor off the application's stack, however many were set.
 */
#include "core/windows/ScreenPointer.h"

#include <QGuiApplication>

void ShowArrowPointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
