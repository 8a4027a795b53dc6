#pragma once

#include "core/print/ReportPreview.h"

// Shows every kept document in the print preview window ANTEP, modally; installed for the lifetime
// of the object.
class WidgetPreviewPresenter : public PreviewPresenter {
public:
    WidgetPreviewPresenter() { SetPreviewPresenter(this); }
    ~WidgetPreviewPresenter() override { SetPreviewPresenter(nullptr); }

    PrintOutcome present(PrintControl& control) override;
};
