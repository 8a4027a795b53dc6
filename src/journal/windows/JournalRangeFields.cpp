/*
 * Builds the date fields and the kind options on a window and turns what they show into a pair of
 * dates for a list. Leaving the to date or clicking an option calls the owner's fill, which can
 * ask checkedRange for the pair. The const functions work out the dates meant without touching the
 * fields, so the to date's rule can judge them before they are written back.
 */
#include "journal/windows/JournalRangeFields.h"

#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/windows/EntryKindChoice.h"

#include <QLabel>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
const QString EmptyDate = QStringLiteral("__/__/____");

} // namespace

JournalRangeFields::JournalRangeFields(QWidget* window, UntypedToDate untypedTo, std::function<void()> emptyList,
                                       std::function<void()> fill)
    : QObject(window), m_untypedTo(untypedTo)
{
    MakeControlAt<QLabel>(window, "Label1", {120, 165, 1000, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(window, "text1", {1140, 120, 1200, 285});
    MakeControlAt<QLabel>(window, "Label2", {2640, 165, 1000, 255}, QStringLiteral("Alla data:"));
    text2 = MakeControlAt<MaskedEdit>(window, "text2", {3600, 120, 1200, 285});
    for (MaskedEdit* field : {text1, text2})
        field->setEditMask(DateMask);

    kinds = new EntryKindChoice(window, 120, 570, 5);
    connect(kinds, &EntryKindChoice::clicked, this, [fill] { fill(); });

    StartDateFromYearOnEntry(text1);
    // The window opens in the from date, as entering it leaves it.
    StartDateFromYear(text1);
    text1->setFocus();
    StartDateFromYearOnEntry(text2);
    onEnter(text2, [emptyList] { emptyList(); });
    onLeave(text1, nullptr, [this] {
        // With UntypedToDate::FromDate an emptied from date is completed here too. With Today the
        // blank stays on screen until checkedRange writes today's date over it.
        if (untyped(text1->text()) || (m_untypedTo == UntypedToDate::FromDate && text1->text().trimmed().isEmpty()))
            text1->setText(TodayText);
    });
    onLeave(text2, [this] { return toDateRefusal(); }, [this, fill] {
        // Completed before the fill below, so that the fill reads a finished date and not the
        // mask.
        if (untyped(text2->text()))
            text2->setText(m_untypedTo == UntypedToDate::Today ? TodayText : text1->text());
        fill();
    });
}

bool JournalRangeFields::untyped(const QString& text) const
{
    return text == YearDateMask || text == EmptyDate;
}

QString JournalRangeFields::fromDateMeant() const
{
    return untyped(text1->text()) || text1->text().trimmed().isEmpty() ? TodayText : text1->text();
}

QString JournalRangeFields::toDateMeant() const
{
    // The from date is completed first, because an untyped to date may borrow it. With 2024 as the
    // working year and 10/03/2024 as from date, a to date of 05/03/2024 becomes 10/03/2024, while
    // 05/04/2024 stays, although its text sorts before the from date's.
    const QString from = fromDateMeant();
    const QString to = untyped(text2->text()) ? (m_untypedTo == UntypedToDate::Today ? TodayText : from) : text2->text();
    // A to date before an accepted from date is the from date: a one-day range.
    if (!DateInWorkingYearRefusal(from) && DateToYmd(to) < DateToYmd(from))
        return from;
    return to;
}

std::optional<Refusal> JournalRangeFields::toDateRefusal() const
{
    // A from date refused is the fill's to tell, with the focus sent there.
    if (DateInWorkingYearRefusal(fromDateMeant()))
        return std::nullopt;
    // Judges the completed date, so a field still showing its mask is not refused for the mask.
    return DateRefusal(toDateMeant());
}

bool JournalRangeFields::checkedRange(QString& fromYmd, QString& toYmd)
{
    text1->setText(fromDateMeant());
    if (const std::optional<Refusal> refusal = DateInWorkingYearRefusal(text1->text())) {
        ShowRefusal(*refusal);
        text1->setFocus();
        return false;
    }
    // Comes after the from date is accepted, since toDateMeant corrects a to date that is too
    // early only then.
    text2->setText(toDateMeant());
    if (const std::optional<Refusal> refusal = DateRefusal(text2->text())) {
        ShowRefusal(*refusal);
        text2->setFocus();
        return false;
    }
    // The results are assigned after both checks have passed: on false the caller's strings are
    // unchanged.
    fromYmd = DateToYmd(text1->text());
    toYmd = DateToYmd(text2->text());
    return true;
}

QString JournalRangeFields::chosenKind() const
{
    return kinds->kind();
}
