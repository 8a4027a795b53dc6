#include "journal/windows/EntryDateFields.h"

#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateValidation.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "core/windows/MaskedEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/EntryDates.h"

#include <QPointer>

namespace {

QString registrationDateMeant(const MaskedEdit* field)
{
    return DateOrToday(field->text());
}

} // namespace

void RegistrationDateInWorkingYear(MaskedEdit* field, std::function<void()> accepted)
{
    onLeave(field, [field] { return DateInWorkingYearRefusal(registrationDateMeant(field)); },
            [field, accepted = std::move(accepted)] {
                FillRegistrationDate(field);
                CheckJournalPrinted(field->text());
                if (accepted)
                    accepted();
            });
}

void RegistrationDateOfAnyYear(MaskedEdit* field)
{
    onLeave(field, [field] { return DateRefusal(registrationDateMeant(field)); }, [field] {
        FillRegistrationDate(field);
        // The date is valid: only the warnings remain to be told.
        QString date = field->text();
        CheckRegistrationDate(date);
    });
}

void DocumentDate(MaskedEdit* field, const MaskedEdit* registration, bool inWorkingYear)
{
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
        if (refusal && DateFieldHoldsNoDate(field->text()))
            refusal->leftToTheConfirm = true;
        return refusal;
    }, nullptr);
}

void FillRegistrationDate(MaskedEdit* field)
{
    field->setText(registrationDateMeant(field));
}

void FillDocumentDate(MaskedEdit* field, const MaskedEdit* registration)
{
    field->setText(DocumentDateOrRegistration(field->text(), registration->text()));
}
