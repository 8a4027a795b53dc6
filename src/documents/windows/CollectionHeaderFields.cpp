/*
 * Builds the header fields for the entry windows and the revision windows alike and keeps the
 * rules that tie them to each other and to the rows. Leaving the party finds its code, from which
 * the open items are listed and the counter-account is proposed. The window passes in the sum of
 * its rows, and m_amount remembers whether text6 stands for that sum or was typed. A confirm
 * settles the dates and the sum before it reads header(), and rememberAndClear follows a posting.
 * The design is held by reference, so it must outlive these fields.
 */
#include "documents/windows/CollectionHeaderFields.h"

#include "accounts/AccountLookup.h"
#include "accounts/windows/AccountField.h"
#include "accounts/windows/TypeAheadField.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateValidation.h"
#include "core/entry/DescriptionHistory.h"
#include "core/fonts/DesignFont.h"
#include "core/text/NumericText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "documents/DocumentDefaults.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/DocumentRowFields.h"
#include "journal/EntryDates.h"
#include "journal/windows/DigitsOnly.h"
#include "journal/windows/EntryDateFields.h"
#include "parties/CreditNoteItems.h"
#include "parties/OpenItemLines.h"
#include "shell/windows/ShellServices.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
constexpr double FieldLeft = 1320, FieldHeight = 285, LabelDown = 30;

} // namespace

void MakeRowDateField(MaskedEdit* field)
{
    StartDateFromYearOnEntry(field);
    // A field whose leading number is zero, or that still shows the bare year mask, counts as
    // holding no day.
    const auto holdsADay = [field] { return LeadingNumberValue(field->text()) != 0 && field->text() != YearDateMask; };
    // The check and the action share one test, so a field without a day is not refused but goes on
    // to be emptied.
    onLeave(
        field, [field, holdsADay] { return holdsADay() ? DateRefusal(field->text()) : std::nullopt; },
        [field, holdsADay] {
            if (!holdsADay())
                EmptyDateField(field);
        });
}

// Both windows build their rows here so that a row behaves the same in each; the index `i` tells
// apart the controls that share a name. The caller keeps the returned pointers, while the controls
// are created on `window`.
CollectionRowFields MakeCollectionRowFields(QWidget* window, int i, double top, const CollectionRowColumns& at,
                                            std::function<void()> amountLeft)
{
    constexpr double RowHeight = 285;
    CollectionRowFields row;
    row.number = MakeArrayControlAt<EditField>(window, "nfatt", i, {at.number, top, 900, RowHeight});
    row.number->setMaxLength(6);
    SelectAllOnEntry(row.number);
    AcceptDigitsOnly(row.number);
    row.date = MakeArrayControlAt<MaskedEdit>(window, "dfatt", i, {at.date, top, 1200, RowHeight});
    MakeRowDateField(row.date);
    row.amount = MakeArrayControlAt<NumericEdit>(window, "impfatt", i, {at.amount, top, 1500, RowHeight});
    // There is no check on leaving, just the callback. The discount below has none, so leaving it
    // does not sum the rows again.
    onLeave(row.amount, nullptr, std::move(amountLeft));
    row.discount = MakeArrayControlAt<NumericEdit>(window, "abbuono", i, {at.discount, top, 1500, RowHeight});
    return row;
}

// The key was attached to the line by listOpenItems. Callers read the item again by it, since the
// list may be older than the schedule.
QString ListedItemKey(const ListControl* list, int line)
{
    return list->ListItemData(line).toString();
}

CollectionHeaderFields::CollectionHeaderFields(QWidget* window, const CollectionWindowDesign& design, ListControl* list,
                                               std::function<void()> partyEntered)
    : QObject(window), List1(list), m_design(design)
{
    // A caption is set 30 twips below the top of its field: with top 120 the label goes to 150 and
    // the field stays at 120.
    const auto label = [window](const char* name, double left, double top, double width, const QString& caption) {
        MakeControlAt<QLabel>(window, name, {left, top + LabelDown, width, 255}, caption);
    };
    label("Label1", 120, 120, 1000, QStringLiteral("Data reg.:"));
    text1 = MakeControlAt<MaskedEdit>(window, "text1", {FieldLeft, 120, 1200, FieldHeight});
    text1->setEditMask(DateMask);
    StartDateFromYearOnEntry(text1);
    RegistrationDateInWorkingYear(text1);

    label("Label2", 2700, 120, 760, QStringLiteral("N. doc.:"));
    text2 = MakeControlAt<EditField>(window, "text2", {3480, 120, 900, FieldHeight});
    text2->setMaxLength(6);
    SelectAllOnEntry(text2);
    AcceptDigitsOnly(text2);

    label("Label3", 4560, 120, 900, QStringLiteral("Data doc.:"));
    text3 = MakeControlAt<MaskedEdit>(window, "text3", {5460, 120, 1200, FieldHeight});
    // A revision's date has its mask from the start, filled from the entry.
    if (design.revision)
        text3->setEditMask(DateMask);
    StartDateFromYearOnEntry(text3);
    // The document date's rule is given text1 as well, so the registration date must be built
    // first.
    DocumentDate(text3, text1);

    label("Label4", 120, 480, 1000, QStringLiteral("Descrizione:"));
    text4 = MakeControlAt<EditField>(window, "text4", {FieldLeft, 480, 3600, FieldHeight});
    text4->setMaxLength(25);
    SelectAllOnEntry(text4);
    // A revision's description is the entry's own: nothing proposed while it is typed over.
    if (!design.revision)
        connect(text4, &EditField::EditKeyPress, this, [this](int& key) { DescriptionTypeAhead(*text4, key, TypeAhead::DescriptionHistory); });

    label("Label5", 120, 840, 1000, design.partyLabel);
    AccountFieldSetup party;
    party.searchPicker = design.partyPicker;
    party.frequentAccounts = true;
    party.completion = TypeAheadSource{false, 58, design.partyCompletion, {design.partyCompletion}};
    // The field is told which account types to refuse, so the design's list of accepted types is
    // turned round here.
    party.refusedTypes = AccountTypesRefusedBut(design.partyTypes);
    party.leaving = [this] { partyLeft(); };
    text5 = MakeControlAt<AccountField>(window, "text5", {FieldLeft, 840, 3600, FieldHeight}, std::move(party));
    // The old party's items go as soon as the field is entered, so none of them can be chosen
    // while another name is typed. Both tests are needed: a revision has no list, and a window may
    // pass an empty function.
    onEnter(text5, [this, partyEntered = std::move(partyEntered)] {
        if (List1)
            List1->ListClear();
        if (partyEntered)
            partyEntered();
    });

    label("Label6", 5160, 840, 900, QStringLiteral("Importo:"));
    text6 = MakeControlAt<NumericEdit>(window, "text6", {6060, 840, 1500, FieldHeight});
    // textEdited comes from the user's typing and not from setText, so an amount shown by the
    // program does not count as typed.
    connect(text6, &QLineEdit::textEdited, this, [this] { m_amount.typed(); });

    label("Label7", 120, 1200, 1200, QStringLiteral("Contropartita:"));
    AccountFieldSetup counterAccount = CounterAccountFieldSetup({QStringLiteral("s")});
    text7 = MakeControlAt<AccountField>(window, "text7", {FieldLeft, 1200, 3600, FieldHeight}, std::move(counterAccount));
    SelectAllOnEntry(text7);

    if (List1)
        List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // The windows carry this chain on from text7 into their rows, so text7 has to stay the last
    // field here.
    QWidget* previous = text1;
    for (QWidget* field : {static_cast<QWidget*>(text2), static_cast<QWidget*>(text3), static_cast<QWidget*>(text4),
                           static_cast<QWidget*>(text5), static_cast<QWidget*>(text6), static_cast<QWidget*>(text7)}) {
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
}

// A known party lists its open items and brings the counter-account it had last time.
void CollectionHeaderFields::partyLeft()
{
    // Cleared before any return, so that the code of the party before does not outlive a name that
    // is empty or unknown. A revision stops here too, and must: it has no list for listOpenItems
    // to fill.
    m_partyCode.clear();
    if (text5->text().isEmpty() || m_design.revision)
        return;
    if (FindAccountByName(text5->text(), m_partyCode) != ArchiveStatus::Ok)
        return;
    listOpenItems();
    // The key is the kind's prefix followed by the party's code, the same one rememberAndClear
    // writes under; change both together. A party with nothing remembered leaves text7 as it is.
    const auto defaults = ReadDocumentDefaults(m_design.kind->defaultsPrefix + m_partyCode);
    if (defaults && !defaults->counterAccount.isEmpty())
        text7->setText(defaults->counterAccount);
}

// Needs List1, so it is not for a revision. Without a party code the list is just emptied. Each
// line carries its item's key, which ListedItemKey gives back.
void CollectionHeaderFields::listOpenItems()
{
    List1->ListBeginUpdate();
    List1->ListClear();
    if (!m_partyCode.isEmpty()) {
        for (const ScheduleItem& item : OpenAccountItems(m_design.kind->schedule, m_partyCode))
            List1->ListAddItem(OpenItemListLine(m_design.kind->schedule, item), item.key);
    }
    List1->ListEndUpdate();
}

CollectionHeader CollectionHeaderFields::header() const
{
    // The values go by position: the counter-account text7 comes before the amount text6.
    return {text1->text(), text2->text(), text3->text(), text4->text(), text5->text(), text7->text(), DocumentAmountOf(text6)};
}

void CollectionHeaderFields::fillDocumentDate()
{
    // The registration date comes first, because the document date may be taken from it.
    FillRegistrationDate(text1);
    FillDocumentDate(text3, text1);
}

void CollectionHeaderFields::showRowsSum(Money sum)
{
    // Recording the sum also ends the standing of an amount typed before. With rows of 100.00 and
    // 50.00 and 140.00 typed, leaving a row's amount puts 150.00 back.
    m_amount.workedOut(sum);
    ShowDocumentAmount(text6, sum);
}

bool CollectionHeaderFields::showRowsSumNotTyped(Money sum)
{
    // If the amount was last shown for 150.00 and the rows now make 180.00, text6 becomes 180.00
    // and the confirm stops once; the next one finds the sum already standing and goes on.
    return WorkedOutFiguresShown({text6}, [this, sum] {
        if (!m_amount.standsFor(sum))
            showRowsSum(sum);
    });
}

void CollectionHeaderFields::amountShownFor(Money sum)
{
    // Records the sum without touching text6. An entry of 100.00 whose rows add up to 98.00 keeps
    // its 100.00 until the rows change.
    m_amount.workedOut(sum);
}

void CollectionHeaderFields::focus(const CollectionFault& fault)
{
    // A row's amount gets no focus here because the rows belong to the window, which handles that
    // fault before calling this.
    switch (fault.field) {
    case CollectionField::RegistrationDate: text1->setFocus(); return;
    case CollectionField::DocumentDate: text3->setFocus(); return;
    case CollectionField::Party: text5->setFocus(); return;
    case CollectionField::Amount: text6->setFocus(); return;
    case CollectionField::CounterAccount: text7->setFocus(); return;
    case CollectionField::Nowhere:
    case CollectionField::RowAmount: return;
    }
}

bool CollectionHeaderFields::rememberAndClear(bool offerCreditNotes)
{
    QString code;
    // The code is looked up from the name now in the field. When the name is not found, no
    // counter-account is remembered.
    if (FindAccountByName(text5->text(), code) == ArchiveStatus::Ok)
        RememberDocumentDefaults(m_design.kind->defaultsPrefix + code, {text7->text(), {}, {}});
    AddDescriptionToHistory(text4->text());
    if (offerCreditNotes && !code.isEmpty() && !OpenCreditNoteItems(m_design.kind->schedule, code).empty()) {
        // Set before the credit note window opens, as the modal call comes back only once that
        // window is done.
        SharedWorkText = code;
        // The window, and these fields with it, may be closed while the question is up.
        const QPointer<QObject> window(parent());
        ShowProgramWindow(m_design.creditNoteWindow, menu_table::Shown::Modal);
        if (!window)
            return false;
    }
    // Clearing by program does not mark the amount as typed, nor does it reset the sum it stands
    // for; the window does that with showRowsSum afterwards.
    text2->clear();
    EmptyDateField(text3);
    text5->clear();
    text6->clear();
    text7->clear();
    return true;
}
