#include "journal/windows/STMC.h"

#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/ChoiceButtons.h"
#include "core/windows/Controls.h"
#include "core/windows/KeyCodes.h"
#include "core/windows/MaskedEdit.h"
#include "journal/JournalPrint.h"
#include "journal/windows/DigitsOnly.h"
#include "journal/windows/EntryKindChoice.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
const QString EmptyDate = QStringLiteral("__/__/____");

bool untouched(const QString& date)
{
    return date == YearDateMask || date == EmptyDate;
}

} // namespace

STMC::STMC()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 270, 1000, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {1260, 240, 1200, 285});
    text1->setEditMask(DateMask);
    MakeControlAt<QLabel>(this, "Label2", {2880, 270, 1000, 255}, QStringLiteral("Alla data:"));
    text2 = MakeControlAt<MaskedEdit>(this, "text2", {3900, 240, 1200, 285});
    m_kinds = new EntryKindChoice(this, 240, 840);
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 1920, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1500, 2400, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3360, 2400, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &STMC::PrintJournal);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    onEnter(text1, [this] {
        text1->setText(YearDateMask);
        text1->setCursorPosition(0);
    });
    connect(text1, &EditField::EditKeyPress, this, [this](int& key) {
        if (key == KeyCode::Escape) {
            key = 0;
            close();
        }
    });
    onLeave(text1, [this] {
        if (!acceptFromDate())
            text1->setFocus();
    });
    onEnter(text2, [this] {
        text2->setEditMask(DateMask);
        text2->setText(YearDateMask);
        text2->setCursorPosition(0);
    });
    AcceptDigitsOnly(text2);
    onLeave(text2, [this] {
        if (untouched(text2->text()))
            text2->setText(text1->text());
    });

    applyDesign(FixedDialogDesign(QStringLiteral("Stampa Prima Nota"), WindowPlace::MainArea, {0, 0, 6240, 3060}));
    // The window opens with the focus in text1, as if entered.
    text1->setText(YearDateMask);
    text1->setCursorPosition(0);
    text1->setFocus();
}

bool STMC::acceptFromDate()
{
    QString from = text1->text();
    if (untouched(from))
        from = TodayText;
    const bool valid = ValidateDateInWorkingYear(from);
    text1->setText(from);
    m_fromAccepted = valid;
    return valid;
}

void STMC::PrintJournal()
{
    // A from date refused on leaving it keeps the focus there, and the click prints nothing.
    const bool fromAccepted = m_fromAccepted ? *m_fromAccepted : acceptFromDate();
    if (!fromAccepted) {
        text1->setFocus();
        return;
    }
    QString to = text2->text();
    const bool valid = ValidateDate(to);
    text2->setText(to);
    if (!valid) {
        text2->setFocus();
        return;
    }
    if (DateToYmd(text2->text()) < DateToYmd(text1->text())) {
        Beep();
        ShowMessage(QStringLiteral("La data finale è minore della data iniziale"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        text2->setFocus();
        return;
    }
    ::PrintJournal({text1->text(), text2->text(), m_kinds->kind(), Check2->isChecked()});
}
