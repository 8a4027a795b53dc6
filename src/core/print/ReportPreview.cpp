/*
 * Owns the single print control that reports write into, creates it on demand and lends it to the
 * installed presenter.
 */
#include "core/print/ReportPreview.h"

#include "core/records/ParameterRecord.h"

#include <memory>

namespace {

class NoPreview : public PreviewPresenter {
public:
    PrintOutcome present(PrintControl&) override { return PrintOutcome::NotPrinted; }
};

NoPreview none;
PreviewPresenter* current = &none;
std::unique_ptr<PrintControl> control;

// A zoom setting that is not a number opens the preview at full size.
constexpr double DefaultZoom = 100;

} // namespace

void SetPreviewPresenter(PreviewPresenter* presenter)
{
    current = presenter ? presenter : &none;
}

PrintControl& ReportPrintControl()
{
    // The zoom parameter is read only on creation, so a changed setting shows once the control has
    // been discarded and made again.
    if (!control) {
        control = std::make_unique<PrintControl>();
        bool isNumber = false;
        const double zoom = ParameterArchive.Read.PreviewZoomSetting.trimmed().toDouble(&isNumber);
        control->setPreviewZoom(isNumber ? zoom : DefaultZoom);
    }
    return *control;
}

PrintOutcome ShowReportPreview()
{
    // The outcome is taken before the control is destroyed; references obtained earlier from
    // ReportPrintControl dangle after this call.
    const PrintOutcome outcome = current->present(ReportPrintControl());
    DiscardReportPrintControl();
    return outcome;
}

void DiscardReportPrintControl()
{
    control.reset();
}
