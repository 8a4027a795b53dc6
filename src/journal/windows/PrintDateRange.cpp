/*
 * Puts a from and a to date on a print window and settles them before printing. Leaving a field
 * completes it, and checked completes both again, so it does not depend on the user having gone
 * through them. An untouched to date borrows the from date, which is why the from date is
 * completed first.
 */
#include "journal/windows/PrintDateRange.h"

#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/windows/DigitsOnly.h"

#include <QLabel>
#include <QWidget>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
const QString EmptyDate = QStringLiteral("__/__/____");

// The year's mask and the blank mask both count as untouched. A wholly empty text does not and
// goes on to the checks as it is.
bool untouched(const QString& date)
{
    return date == YearDateMask || date == EmptyDate;
}

} // namespace

PrintDateRange::PrintDateRange(QWidget* window, double left, double top) : QObject(window)
{
    MakeControlAt<QLabel>(window, "Label1", {left, top + 30, 1000, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(window, "text1", {left + 1020, top, 1200, 285});
    text1->setEditMask(DateMask);
    MakeControlAt<QLabel>(window, "Label2", {left + 2640, top + 30, 1000, 255}, QStringLiteral("Alla data:"));
    text2 = MakeControlAt<MaskedEdit>(window, "text2", {left + 3660, top, 1200, 285});

    StartDateFromYearOnEntry(text1);
    connect(text1, &EditField::EditKeyPress, this, [window](int& key) {
        if (key == KeyCode::Escape) {
            // Cleared before the window closes, so that no later handling of the key finds Esc.
            key = 0;
            window->close();
        }
    });
    // The rule judges the date meant, so an untouched field is refused when today lies outside the
    // working year.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(fromDateMeant()); }, [this] { text1->setText(fromDateMeant()); });
    StartDateFromYearOnEntry(text2);
    AcceptDigitsOnly(text2);
    // Leaving the to date refuses nothing; its validity is judged in checked.
    onLeave(text2, nullptr, [this] { fillToDate(); });
}

void PrintDateRange::enterFromDate()
{
    StartDateFromYear(text1);
    text1->setFocus();
}

QString PrintDateRange::fromDateMeant() const
{
    return untouched(text1->text()) ? TodayText : text1->text();
}

void PrintDateRange::fillToDate()
{
    // Copies the from date as shown. If that is still a mask, the to date stays untouched and can
    // be filled later.
    if (untouched(text2->text()))
        text2->setText(text1->text());
}

bool PrintDateRange::checked()
{
    // The rule has accepted the from date: the dates as their fields mean them, shown.
    text1->setText(fromDateMeant());
    fillToDate();
    QString to = text2->text();
    // Works on a local copy that is written back even when refused, so the field shows the text as
    // the check left it.
    const bool valid = ValidateDate(to);
    text2->setText(to);
    if (!valid) {
        text2->setFocus();
        return false;
    }
    // Equal dates pass: from 15/03/2024 to 15/03/2024 is a range of one day.
    if (DateToYmd(text2->text()) < DateToYmd(text1->text())) {
        Beep();
        ShowMessage(QStringLiteral("La data finale è minore della data iniziale"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        text2->setFocus();
        return false;
    }
    return true;
}
