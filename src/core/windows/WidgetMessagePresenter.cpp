/*
 * Runs the message box modally, then takes the answer from MessageBoxResult, not from exec.
 */
#include "core/windows/WidgetMessagePresenter.h"

#include "core/windows/MESSAGG.h"

#include <QApplication>

int WidgetMessagePresenter::present()
{
    MESSAGG box(QApplication::activeWindow());
    box.exec();
    return MessageBoxResult;
}

void WidgetMessagePresenter::beep()
{
    QApplication::beep();
}
