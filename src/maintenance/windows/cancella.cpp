/*
 * Lets the user pick a company and one of its years, and erases that year after two confirmations.
 * Picking or leaving the company field refills the year list; OK checks both fields again against
 * their lists and then the year against a fresh reading of the company's years. Looking up another
 * company goes through shared archive state, so the current company is read back after the years
 * are filled and when the window closes.
 */
#include "maintenance/windows/cancella.h"

#include "company/CompanyChoice.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "maintenance/CompanyLookup.h"
#include "maintenance/YearDeletion.h"
#include "maintenance/windows/AutoCompleting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

void refuse(const QString& text)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Errore"));
}

// The two routes into fillYears pass different positions to the company lookup, 418 when a company
// is picked and 419 when the field is left; deleteYear passes 420.
constexpr int ChosenPosition = 418;
constexpr int LeftPosition = 419;

} // namespace

cancella::cancella()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 240, 1200, 255}, QStringLiteral("Azienda"));
    Combo1 = AutoCompleting(MakeControlAt<QComboBox>(this, "Combo1", {1560, 180, 4695, 315}));
    MakeControlAt<QLabel>(this, "Label2", {240, 720, 1200, 255}, QStringLiteral("Anno di lavoro"));
    Combo2 = AutoCompleting(MakeControlAt<QComboBox>(this, "Combo2", {1560, 660, 1095, 315}));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, 1320, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3720, 1320, 1335, 375}, QStringLiteral("&Annulla"));

    Combo1->addItems(CompanyNamesInIndexOrder());
    // The loop below compares names with CompanyArchive.Read, so the current company must be in it
    // by then.
    ReadCurrentCompanyBack();
    ReportArchiveError(ArchiveOperation::Read, ArchiveDefs::CompanyArchive.Number, 444);
    // The chosen company is never offered.
    for (int i = Combo1->count() - 1; i >= 0; --i) {
        if (Combo1->itemText(i) == CompanyArchive.Read.Name) {
            Combo1->removeItem(i);
            break;
        }
    }
    // Filling an empty combo box selects its first entry; this undoes that, so no company stands
    // ready for deletion until the user names one.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());

    // A pick from the list and a typed name arrive by different events, so both are connected to
    // the same refill.
    connect(Combo1, &QComboBox::activated, this, [this] { fillYears(ChosenPosition); });
    onLeave(Combo1, nullptr, [this] { fillYears(LeftPosition); });
    connect(command1, &QPushButton::clicked, this, &cancella::deleteYear);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Cancellazione archivi"), WindowPlace::Screen, {0, 0, 6495, 1980}));
}

void cancella::closeEvent(QCloseEvent* event)
{
    ReadCurrentCompanyBack();
    ProgramWindow::closeEvent(event);
}

// Only a name or a year of the list is taken: a typed one would name archives of no company of
// the list, or of the chosen company, which stay open meanwhile.
bool cancella::listed(const QComboBox* combo) const
{
    // The match takes the whole text and its case: a typed "alfa" does not pass for a listed
    // "ALFA".
    return !combo->currentText().isEmpty()
        && combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void cancella::fillYears(int position)
{
    // An emptied company field leaves the old years in place; deleteYear then stops at its company
    // check.
    if (Combo1->currentText().isEmpty())
        return;
    // Cleared before the name is checked, so an unlisted company is left with no years to choose
    // from.
    Combo2->clear();
    if (!listed(Combo1))
        return;
    const QString code = CurrentCompanyCode(Combo1->currentText(), position);
    if (!code.isEmpty())
        Combo2->addItems(CompanyYears(code));
    ReadCurrentCompanyBack();
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

void cancella::deleteYear()
{
    if (!listed(Combo1)) {
        refuse(QStringLiteral("Non è stata selezionata l'azienda"));
        return;
    }
    if (!listed(Combo2)) {
        refuse(QStringLiteral("Non è stato selezionato l'anno"));
        return;
    }
    const QString name = Combo1->currentText();
    const QString year = Combo2->currentText();
    // The code is looked up anew from the name now shown, not kept from the last refill.
    const QString code = CurrentCompanyCode(name, 420);
    if (code.isEmpty())
        return;
    // The year list may be another company's (a company typed and OK pressed straight from it) or
    // older than the disk: only a year the company shown has is erased.
    if (!CompanyYears(code).contains(year)) {
        refuse(QStringLiteral("Non è stato selezionato l'anno"));
        return;
    }
    if (ShowMessage(QStringLiteral("Confermare la cancellazione ?"), MessageStyle::QuestionNo, QStringLiteral("Attenzione"))
        != MessageResult::Yes)
        return;
    if (ShowMessage(QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi."),
                    MessageStyle::QuestionNo, QStringLiteral("Attenzione"))
        != MessageResult::Yes)
        return;
    // The name, code and year are those taken before the two questions. An outcome other than
    // Deleted leaves the window open.
    if (DeleteCompanyYear(name, code, year) == YearDeletionOutcome::Deleted)
        close();
}
