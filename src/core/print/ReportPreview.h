#pragma once

#include "core/print/PrintControl.h"


// Shows a kept document in the print preview window. The application installs the window;
// tests install a scripted preview, so that no test waits on a modal window.
class PreviewPresenter {
public:
    virtual ~PreviewPresenter() = default;
    // Shows the control's document modally; returns once the user printed it or closed the window,
    // with what became of the document.
    virtual PrintOutcome present(PrintControl& control) = 0;
};

// Installs the presenter (not owned); nullptr restores the default, which shows nothing.
void SetPreviewPresenter(PreviewPresenter* presenter);

// The preview window's print control, which every report writes into. It is made on first use,
// taking its zoom from the parameter PreviewZoomSetting, and lives until the preview has been shown and closed.
PrintControl& ReportPrintControl();

// Shows the preview modally; afterwards the window is closed and its control and document are gone.
// Printed when the user printed the document from it and the print got to the printer.
PrintOutcome ShowReportPreview();

// Drops the print control and whatever report it holds, unshown.
void DiscardReportPrintControl();
