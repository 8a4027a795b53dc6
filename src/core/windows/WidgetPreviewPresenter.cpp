/*
 * Runs the preview window modally, then takes the outcome from the control itself.
 */
#include "core/windows/WidgetPreviewPresenter.h"

#include "core/windows/ANTEP.h"

#include <QApplication>

PrintOutcome WidgetPreviewPresenter::present(PrintControl& control)
{
    ANTEP window(control, QApplication::activeWindow());
    window.exec();
    return control.printOutcome();
}
