/*
 * Ties the date rules of the entry windows to their fields through `onLeave`, as a refusal and a
 * step run on acceptance. The refusal judges the date the field means, so an empty registration
 * date is judged as today's, and the later step writes that date into the field. Properties on the
 * registration field record which warnings apply and the date last warned about, which leaving the
 * field and confirming the window share.
 */
#include "journal/windows/EntryDateFields.h"

#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateValidation.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/EntryDates.h"

#include <QPointer>

namespace {

QString registrationDateMeant(const MaskedEdit* field)
{
    return DateOrToday(field->text());
}

// The date whose warnings were last told, kept on the field so that a confirm pressed straight from
// it tells them once, and one pressed after leaving it does not tell them again.
constexpr const char* WarnedDate = "registrationDateWarned";
// Where this was not set it reads as false, which selects the check for a date of the working
// year.
constexpr const char* AnyYear = "registrationDateOfAnyYear";

void tellWarnings(MaskedEdit* field)
{
    QString date = field->text();
    field->setProperty(WarnedDate, date);
    if (field->property(AnyYear).toBool())
        CheckRegistrationDate(date);
    else
        CheckJournalPrinted(date);
}

// A date typed or put in afresh is one not told yet.
void forgetWarningsOnChange(MaskedEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { field->setProperty(WarnedDate, QVariant()); });
}

void fillAndWarn(MaskedEdit* field)
{
    // The text is set first: a changed text clears the recorded date, and `tellWarnings` then
    // records the one filled in.
    field->setText(registrationDateMeant(field));
    tellWarnings(field);
}

} // namespace

void RegistrationDateInWorkingYear(MaskedEdit* field, std::function<void()> accepted)
{
    forgetWarningsOnChange(field);
    onLeave(field, [field] { return DateInWorkingYearRefusal(registrationDateMeant(field)); },
            [field, accepted = std::move(accepted)] {
                fillAndWarn(field);
                if (accepted)
                    accepted();
            });
}

void RegistrationDateOfAnyYear(MaskedEdit* field)
{
    field->setProperty(AnyYear, true);
    forgetWarningsOnChange(field);
    onLeave(field, [field] { return DateRefusal(registrationDateMeant(field)); }, [field] { fillAndWarn(field); });
}

void DocumentDate(MaskedEdit* field, const MaskedEdit* registration, bool inWorkingYear)
{
    // The registration field may be gone when this one is left; the rule then sees an empty
    // registration date and nothing is filled.
    const QPointer<const MaskedEdit> from(registration);
    onLeave(
        field,
        [field, from, inWorkingYear]() -> std::optional<Refusal> {
            const QString date = DocumentDateOrRegistration(field->text(), from ? from->text() : QString());
            return inWorkingYear ? DateInWorkingYearRefusal(date) : DateRefusal(date);
        },
        [field, from] {
            if (from)
                FillDocumentDate(field, from);
        });
}

void CreditedInvoiceDate(MaskedEdit* field)
{
    onLeave(field, [field] {
        std::optional<Refusal> refusal = DateRefusal(field->text());
        // Only a field without a date gets this mark; a wrong date keeps its refusal unchanged.
        if (refusal && DateFieldHoldsNoDate(field->text()))
            refusal->leftToTheConfirm = true;
        return refusal;
    }, nullptr);
}

void FillRegistrationDate(MaskedEdit* field)
{
    field->setText(registrationDateMeant(field));
    TellUntoldRegistrationDateWarnings(field);
}

void TellUntoldRegistrationDateWarnings(MaskedEdit* field)
{
    // A field not yet warned about reads as an empty string here, which differs from any date. A
    // date that is refused is neither warned about nor recorded.
    if (field->property(WarnedDate).toString() != field->text() && !DateRefusal(field->text()))
        tellWarnings(field);
}

void FillDocumentDate(MaskedEdit* field, const MaskedEdit* registration)
{
    field->setText(DocumentDateOrRegistration(field->text(), registration->text()));
}
