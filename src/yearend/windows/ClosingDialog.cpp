/*
 * One dialog serves three year-end entries, and m_kind decides its caption, the preset transit
 * account, how an untouched date is read and which notices appear. The constructor fills the
 * fields and installs the date rule; Confirm passes the four values to PostClosingEntry and acts
 * on the outcome. Only a rejected transit account keeps the window open after "OK". The date goes
 * through registrationDate() both when the field is left and when the entry is posted, so the two
 * agree.
 */
#include "yearend/windows/ClosingDialog.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Opening leaves the switch and takes the final return, so the function yields a text for whatever
// kind it is given.
QString Caption(ClosingKind kind)
{
    switch (kind) {
    case ClosingKind::IncomeStatement: return QStringLiteral("Chiusura conti economici");
    case ClosingKind::BalanceSheet: return QStringLiteral("Chiusura conti patrimoniali");
    case ClosingKind::Opening: break;
    }
    return QStringLiteral("Bilancio apertura conti patrimoniali");
}

// Name put into the transit field at the start; the user can overwrite it before "OK". For
// example, IncomeStatement starts with "Profitti e perdite".
QString TransitPreset(ClosingKind kind)
{
    switch (kind) {
    case ClosingKind::IncomeStatement: return QStringLiteral("Profitti e perdite");
    case ClosingKind::BalanceSheet: return QStringLiteral("Bilancio di chiusura");
    case ClosingKind::Opening: break;
    }
    return QStringLiteral("Bilancio apertura");
}

// The transit account: a sub-account, found with the picker of sub-accounts, the most-used
// accounts or by completion from the sub-accounts' names.
AccountFieldSetup TransitFieldSetup()
{
    AccountFieldSetup setup;
    setup.searchPicker = QStringLiteral("ricerca5");
    setup.frequentAccounts = true;
    setup.completion = TypeAheadSource{false, 58, QStringLiteral("s"), {QStringLiteral("s")}};
    setup.refusedTypes = {QStringLiteral("m"), QStringLiteral("cc"), QStringLiteral("c"), QStringLiteral("f"), QStringLiteral("ag")};
    // "OK" looks the name up itself, after telling an entry already made.
    setup.nameLeftToTheConfirm = true;
    return setup;
}

} // namespace

ClosingDialog::ClosingDialog(ClosingKind kind) : m_kind(kind)
{
    label1 = MakeControlAt<QLabel>(this, "label1", {240, 300, 1800, 255}, QStringLiteral("Data registrazione:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {2160, 255, 1200, 285});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    Label3 = MakeControlAt<QLabel>(this, "Label3", {3720, 300, 900, 255}, QStringLiteral("N. doc.:"));
    text3 = MakeControlAt<EditField>(this, "text3", {4680, 255, 900, 285});
    text3->setMaxLength(6);
    Label2 = MakeControlAt<QLabel>(this, "Label2", {240, 780, 1800, 255}, QStringLiteral("Conto transitorio"));
    text2 = MakeControlAt<AccountField>(this, "text2", {2160, 735, 3420, 285}, TransitFieldSetup());
    text2->setMaxLength(30);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, 1380, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3240, 1380, 1335, 375}, QStringLiteral("&Annulla"));
    setTabOrder(text1, text3);
    setTabOrder(text3, text2);
    setTabOrder(text2, command1);
    setTabOrder(command1, Command2);

    StartDateFromYearOnEntry(text1);
    // The first function judges the date and the second writes back the one meant. In a closing
    // entry, leaving the untouched mask therefore replaces it with TodayText, so the user sees the
    // date that will be posted.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(registrationDate()); }, [this] { text1->setText(registrationDate()); });
    // Digits and code 8, the ASCII backspace, pass unchanged. For any other key keyAscii is set to
    // 0 through the reference, which hands the refusal back to the field, with a beep.
    connect(text3, &EditField::EditKeyPress, this, [](int& keyAscii) {
        if (keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9'))
            return;
        keyAscii = 0;
        Beep();
    });
    connect(command1, &QPushButton::clicked, this, &ClosingDialog::Confirm);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    applyDesign(FixedDialogDesign(Caption(kind), WindowPlace::Screen, {0, 0, 5880, 2160}));
    // The preset depends on the kind and is set after the field's setup. The date starts as
    // YearDateMask because registrationDate() compares against exactly that text to tell an
    // untouched field.
    text2->setText(TransitPreset(kind));
    text1->setText(YearDateMask);
    text1->setFocus();
    // This notice comes up from within the constructor, so it is shown before the creator of the
    // window gets it back.
    if (kind == ClosingKind::BalanceSheet)
        ShowMessage(QStringLiteral("Solo dopo essere sicuri di avere i saldi iniziali del nuovo anno contabile aggiornati, "
                                   "confermare l'operazione. "),
                    64, QStringLiteral("CHIUSURA CONTI PATRIMONIALI"));
}

// The opening entry takes no date on trust: there an untouched field is no date.
QString ClosingDialog::registrationDate() const
{
    // && binds tighter than ?:, so both conditions must hold for today's date. With the mask
    // untouched, a BalanceSheet dialog returns TodayText while an Opening dialog returns the mask
    // itself, which is left to the date rule to judge.
    return m_kind != ClosingKind::Opening && text1->text() == YearDateMask ? TodayText : text1->text();
}

void ClosingDialog::Confirm()
{
    // The rule has accepted the date shown; the posting looks the transit account up.
    ShowHourglassPointer();
    const ClosingResult result = PostClosingEntry({m_kind, registrationDate(), text3->text(), text2->text()});
    ShowArrowPointer();
    // The window stays open with its values, and the focus goes to the transit field so that
    // another account can be entered and "OK" pressed again.
    if (result.outcome == ClosingOutcome::BadTransit) {
        Beep();
        text2->setFocus();
        return;
    }
    // The reminder of the next entry follows only an income statement closing that was really
    // posted; other outcomes close without a message here.
    if (result.outcome == ClosingOutcome::Posted && m_kind == ClosingKind::IncomeStatement)
        ShowMessage(QStringLiteral("L'operazione successiva è la registrazione dell'articolo: Profitti e perdite a utile/perdita "
                                   "d'esercizio"),
                    64, QString());
    close();
}
