/*
 * Builds the one window that serves both booking a year's depreciation and cancelling it; the kind
 * given to the constructor sets the title and the height and is passed on to the preview and the
 * run. Both actions read the fields afresh through request(), so a run needs no preview before it
 * and takes what the fields hold at the click. In both, a refused year puts the focus back on its
 * field.
 */
#include "assets/windows/AMMBENE.h"

#include "assets/windows/AssetFields.h"
#include "core/RunValues.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

AMMBENE::AMMBENE(DepreciationRunKind kind) : m_kind(kind)
{
    const TwipsRect yearAt{240, 360, 855, 285}, categoryAt{1320, 360, 2295, 285}, classAt{3840, 360, 2295, 285};
    CaptionAbove(this, "Label1", yearAt, "Anno");
    // A year shows without a thousands point.
    text1 = MakeControlAt<EditField>(this, "text1", yearAt);
    text1->setMaxLength(4);
    // The pattern also matches an empty text, so the year can be wiped out; request() reports that
    // case by its own flag.
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), text1));
    CaptionAbove(this, "Label2", categoryAt, "Categoria");
    text2 = AssetTextField(this, "text2", categoryAt, 30);
    CaptionAbove(this, "Label3", classAt, "Classe");
    text3 = AssetTextField(this, "text3", classAt, 30);
    const QFont fixed = DesignFont(QStringLiteral("Courier New"), 9.75);
    // Heading and list share one fixed-pitch font, so columns made with spaces line up in both.
    auto* heading = MakeControlAt<QLabel>(this, "Label4", {240, 840, 5895, 255},
                                          QStringLiteral("Bene ammortizzabile                   Importo"));
    heading->setFont(fixed);
    List1 = MakeControlAt<ListControl>(this, "List1", {240, 1095, 5895, 2535});
    List1->setFont(fixed);
    // The asset in work and how far the run is.
    Label5 = MakeControlAt<QLabel>(this, "Label5", {240, 3660, 5895, 255}, QString());
    // The booking window has its buttons 30 twips lower and is 30 twips taller, which leaves the
    // same 195 below them: 4650 - 4080 - 375 and 4620 - 4050 - 375.
    const double buttonsTop = kind == DepreciationRunKind::Booking ? 4080 : 4050;
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {1440, buttonsTop, 1455, 375}, QStringLiteral("&Registra"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {3000, buttonsTop, 1455, 375}, QStringLiteral("&Visualizza"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {4560, buttonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    connect(Command2, &QPushButton::clicked, this, &AMMBENE::Run);
    connect(Command3, &QPushButton::clicked, this, &AMMBENE::Preview);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);

    text1->setText(QString::number(CurrentYear.toInt()));
    const bool booking = kind == DepreciationRunKind::Booking;
    applyDesign(FixedDialogDesign(booking ? QStringLiteral("Ammortamento beni ammortizzabili")
                                          : QStringLiteral("Annullamento ammortamento beni ammortizzabili"),
                                  WindowPlace::MainArea, {1, 1, 6390, booking ? 4650.0 : 4620.0}));
}

DepreciationRunRequest AMMBENE::request() const
{
    DepreciationRunRequest r;
    // An empty text converts to 0 just as a typed "0" does, so the flag is what tells the two
    // apart.
    r.yearEmpty = text1->text().isEmpty();
    r.year = text1->text().toDouble();
    r.category = text2->text();
    r.assetClass = text3->text();
    return r;
}

void AMMBENE::Preview()
{
    // Emptied before the year is judged, so a refused year does not leave the rows of an earlier
    // preview on show.
    List1->ListClear();
    DepreciationRunYear year = DepreciationRunYear::Valid;
    const QStringList lines = PreviewDepreciationRun(request(), m_kind, &year);
    if (year == DepreciationRunYear::Refused) {
        text1->setFocus();
        return;
    }
    List1->ListBeginUpdate();
    for (const QString& line : lines)
        List1->ListAddItem(line);
    List1->ListEndUpdate();
}

void AMMBENE::Run()
{
    // Called with the asset in work, for instance "Furgone" and 40 to show "Furgone  40%"; an
    // empty description blanks the label.
    const auto progress = [this](const QString& description, int percent) {
        Label5->setText(description.isEmpty() ? QString() : QStringLiteral("%1  %2%").arg(description.trimmed()).arg(percent));
        // The run holds the window's thread, so pending events are handled here to let the label
        // repaint. User input is held back meanwhile, or a click could start a second run or close
        // the window inside the first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    switch (RunDepreciation(request(), m_kind, progress)) {
    case DepreciationRunOutcome::YearRefused: text1->setFocus(); return;
    // Nothing was run, so the window stays open with its fields as typed. A failed run, in
    // contrast, closes it just as a finished one does.
    case DepreciationRunOutcome::Ignored:
    case DepreciationRunOutcome::NotConfirmed: return;
    case DepreciationRunOutcome::Done:
    case DepreciationRunOutcome::Failed: close(); return;
    }
}
