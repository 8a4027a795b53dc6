/*
 * Runs the preview modally over the active window, then returns the outcome the control holds, not
 * the dialog's result.
 */
#include "core/windows/printing/WidgetPreviewPresenter.h"

#include "core/windows/printing/ANTEP.h"

#include <QApplication>

PrintOutcome WidgetPreviewPresenter::present(PrintControl& control)
{
    ANTEP window(control, QApplication::activeWindow());
    window.exec();
    return control.printOutcome();
}
