#pragma once

#include "core/messages/Refusal.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class EntryKindChoice;
class MaskedEdit;
class QWidget;

// The from and to dates and the nine entry-kind options of the journal view and review, built on
// the window given, with their shared rules: entering a date field shows the year's mask, entering
// the to date empties the list, leaving a date still untyped takes today's date (the to date in
// the review the from date), and leaving the to date or clicking an option fills the list. The to
// date's rule refuses a date that is none; the from date is checked by the fill.
class JournalRangeFields : public QObject {
    Q_OBJECT
public:
    // How a to date left untyped is completed.
    enum class UntypedToDate { Today, FromDate };

    JournalRangeFields(QWidget* window, UntypedToDate untypedTo, std::function<void()> emptyList, std::function<void()> fill);

    // The checks before a fill, of the dates shown: the dates completed as their fields mean them,
    // the from date in the working year, the to date not before it and valid. False (after the
    // check's message, with the focus sent back to the refused field) when the list must not be
    // filled; else `fromYmd` and `toYmd` take them.
    bool checkedRange(QString& fromYmd, QString& toYmd);
    // The kind value of the chosen option: "tt" for all kinds.
    QString chosenKind() const;

    MaskedEdit* text1;
    MaskedEdit* text2;
    EntryKindChoice* kinds;  // Option1 ... Option9

private:
    bool untyped(const QString& text) const;
    // The dates as their fields mean them: untyped, today's (the to date in the review the from
    // date); a to date before the from date, the from date.
    QString fromDateMeant() const;
    QString toDateMeant() const;
    std::optional<Refusal> toDateRefusal() const;

    UntypedToDate m_untypedTo;
};
