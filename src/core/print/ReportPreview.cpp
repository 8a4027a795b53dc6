#include "core/print/ReportPreview.h"

#include "core/records/ParameterRecord.h"

#include <memory>

namespace {

class NoPreview : public PreviewPresenter {
public:
    void present(PrintControl&) override {}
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
    if (!control) {
        control = std::make_unique<PrintControl>();
        bool isNumber = false;
        const double zoom = ParameterArchive.Read.PreviewZoomSetting.trimmed().toDouble(&isNumber);
        control->setPreviewZoom(isNumber ? zoom : DefaultZoom);
    }
    return *control;
}

void ShowReportPreview()
{
    current->present(ReportPrintControl());
    control.reset();
}

void ScriptedPreview::present(PrintControl& control)
{
    shown.push_back(control.document());
    const bool print = !printAnswers.empty() && printAnswers.front();
    if (!printAnswers.empty())
        printAnswers.pop_front();
    if (print)
        control.setDocumentAction(PrintControl::ActionPrintDocument);
}
