/*
 * Copies the chart of accounts, and on request the balance schemes, from the current company to
 * another one. Choosing the target company fills its years; OK then gathers the fields and ticks
 * into one choice and hands it to the chart copy. The schemes come second and are reached only
 * when the chart copy answers Copied, so the order of the two steps matters. The current company's
 * record is read back once the company list is filled and again on closing.
 */
#include "maintenance/windows/copiapc.h"

#include "company/CompanyChoice.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "maintenance/ChartCopy.h"
#include "maintenance/CompanyLookup.h"
#include "maintenance/windows/AutoCompleting.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QPushButton>

copiapc::copiapc()
{
    auto* heading = MakeControlAt<QLabel>(this, "Label3", {240, 120, 6240, 285}, QStringLiteral("Copia archivi dall'azienda corrente"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    MakeControlAt<QLabel>(this, "Label1", {240, 540, 4680, 240}, QStringLiteral("All'azienda"));
    Combo1 = AutoCompleting(MakeControlAt<QComboBox>(this, "Combo1", {240, 780, 4680, 315}));
    MakeControlAt<QLabel>(this, "Label2", {5160, 540, 1320, 240}, QStringLiteral("Anno di lavoro"));
    Combo2 = AutoCompleting(MakeControlAt<QComboBox>(this, "Combo2", {5160, 780, 1320, 315}));
    Check4 = MakeControlAt<QCheckBox>(this, "Check4", {480, 1320, 2760, 255}, QStringLiteral("Piano dei conti"));
    Check1 = MakeControlAt<QCheckBox>(this, "Check1", {840, 1620, 1215, 255}, QStringLiteral("Clienti"));
    Check2 = MakeControlAt<QCheckBox>(this, "Check2", {840, 1920, 1215, 255}, QStringLiteral("Fornitori"));
    Check9 = MakeControlAt<QCheckBox>(this, "Check9", {3600, 1320, 2760, 255}, QStringLiteral("Schemi bilancio"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, 2520, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3720, 2520, 1335, 375}, QStringLiteral("&Annulla"));
    // Check9 starts unticked, so replacing the other company's schemes takes a deliberate tick as
    // well as the later confirmation.
    for (QCheckBox* ticked : {Check4, Check1, Check2})
        ticked->setChecked(true);

    // Disabling the two boxes does not clear their ticks, so ticking Check4 again brings back the
    // earlier choice.
    connect(Check4, &QCheckBox::clicked, this, [this] {
        Check1->setEnabled(Check4->isChecked());
        Check2->setEnabled(Check4->isChecked());
    });
    // The activated signal comes from the user's choice alone, so filling the list and resetting
    // its index below do not set off chooseCompany.
    connect(Combo1, &QComboBox::activated, this, &copiapc::chooseCompany);
    connect(command1, &QPushButton::clicked, this, &copiapc::copy);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    Combo1->addItems(CompanyNamesInIndexOrder(CompanyCode));
    ReadCurrentCompanyBack();
    Combo1->setCurrentIndex(-1);
    applyDesign(FixedDialogDesign(QStringLiteral("Copia archivi"), WindowPlace::Screen, {0, 0, 6720, 3240}));
}

void copiapc::closeEvent(QCloseEvent* event)
{
    ReadCurrentCompanyBack();
    ProgramWindow::closeEvent(event);
}

void copiapc::chooseCompany()
{
    if (Combo1->currentText().isEmpty())
        return;
    Combo2->clear();
    Combo2->addItems(CompanyYears(CurrentCompanyCode(Combo1->currentText(), 1294)));
    // findText gives -1 when the calendar year is not among the company's years, and that leaves
    // no year chosen. With years 2022 and 2023 listed, for example, the year 2023 selects index 1
    // and the year 2024 selects nothing.
    Combo2->setCurrentIndex(Combo2->findText(QString::number(QDate::currentDate().year())));
}

void copiapc::copy()
{
    // Taken from the text shown at this moment, and used for both the chart and the schemes, so
    // the two copies go to the same company.
    const QString target = CurrentCompanyCode(Combo1->currentText());
    const ChartCopyChoice choice{.targetCode = target,
                                 .year = Combo2->currentText(),
                                 .chart = Check4->isChecked(),
                                 .customers = Check1->isChecked(),
                                 .suppliers = Check2->isChecked()};
    // The hourglass is passed as a callback, so the copy itself decides when the pointer changes.
    // The arrow is put back afterwards whatever the outcome, before the early returns below.
    const ChartCopyOutcome outcome = CopyChartToCompany(choice, [] { ShowHourglassPointer(); });
    ShowArrowPointer();
    switch (outcome) {
    case ChartCopyOutcome::YearMissing:
    case ChartCopyOutcome::Failed:  // reported; the user may try again
        return;
    // This closes the window without coming to the schemes, even if Check9 is ticked.
    case ChartCopyOutcome::TargetHasAccounts:
        close();
        return;
    case ChartCopyOutcome::Copied:
        break;
    }
    if (Check9->isChecked()) {
        // Answering anything but Yes skips the schemes and leaves the window open; it does not
        // undo the chart copy that came before.
        if (ShowMessage(QStringLiteral("Copiare gli schemi personalizzati del bilancio? Gli schemi già registrati saranno sostituiti con "
                                       "quelli copiati e non saranno più recuperabili. Confermare l'operazione."),
                        MessageStyle::QuestionNo, QStringLiteral("ATTENZIONE"))
            != MessageResult::Yes)
            return;
        ShowHourglassPointer();
        const bool replaced = CopySchemesToCompany(target);
        ShowArrowPointer();
        // A failed replacement also keeps the window open, so the user can try again or leave.
        if (!replaced)
            return;
    }
    close();
}
