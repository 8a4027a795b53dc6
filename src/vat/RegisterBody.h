#pragma once

#include "books/BookFrame.h"
#include "core/counters/LinesLeftOut.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveSlot.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"
#include "core/text/SignPositionText.h"
#include "vat/RegisterPrint.h"
#include "vat/VatCodeSlots.h"

#include <QHash>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// What each VAT register prints inside the books' frame.
class RegisterBody {
public:
    virtual ~RegisterBody() = default;
    // Opens the register's archives; their opening reports a failure, and LastArchiveStatus is
    // then not 0.
    virtual void open() = 0;
    virtual void close() = 0;
    // Prints the lines of the chosen register and month into the begun frame; false when a read
    // of the register failed (reported): the lines then end where it failed.
    virtual bool printLines(BookFrame& frame) = 0;
    // The totals of the lines printed, from the heading of their section on.
    virtual QStringList totals() const = 0;
    // The lines of the chosen register in the months after `after` and before `before`, by month;
    // nothing when a read failed (reported).
    virtual std::optional<LinesByMonth> linesBetween(int after, int before) = 0;
};

std::unique_ptr<RegisterBody> MakeSalesRegister(const RegisterPrintChoices& choices);
std::unique_ptr<RegisterBody> MakePurchasesRegister(const RegisterPrintChoices& choices);
std::unique_ptr<RegisterBody> MakeTakingsRegister(const RegisterPrintChoices& choices);

// The chosen month as the records keep it, "01" to "12".
inline QString RecordMonth(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
}

// Reads the open register in the order of `index` from `key` in one read, keeping the records
// `keep` takes; false when a read failed, reported at `site`.
template <class R, class Keep>
bool CollectRegisterLines(ArchiveSlot<R>& slot, int index, const QString& key, const ArchiveCallSite& site, Keep keep, std::vector<R>& kept)
{
    R& record = slot.Read;
    const std::int16_t status = VmxScan(slot.Handle, index, key, record, [&](const QString&) {
        if (keep(record))
            kept.push_back(record);
        return true;
    });
    LastArchiveStatus = status;
    if (status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound)
        return true;
    ArchiveCall(site, status);
    return false;
}

// The keys of the records of the open register that `take` takes, by their month (member 1), read
// in the order of `index` from `key`; nothing when a read failed, reported at `site`.
template <class R, class Take>
std::optional<LinesByMonth> RegisterLinesByMonth(ArchiveSlot<R>& slot, int index, const QString& key, const ArchiveCallSite& site, Take take)
{
    R& record = slot.Read;
    LinesByMonth lines;
    const std::int16_t status = VmxScan(slot.Handle, index, key, record, [&](const QString& primaryKey) {
        if (take(record))
            lines[record.Month.toInt()].insert(primaryKey);
        return true;
    });
    LastArchiveStatus = status;
    if (status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound)
        return lines;
    ArchiveCall(site, status);
    return std::nullopt;
}

// Where a register's print reports its archive calls: the reads of the VAT code table from
// `codeTable` on (one position a slot), the look-ups of the lines' codes, the reads of the register
// that fail otherwise than at its end, and the look-ups of the customers or suppliers.
struct RegisterSites {
    int codeTable;
    ArchiveCallSite vatCode;
    ArchiveCallSite lines;
    ArchiveCallSite party;
};

// What the bodies of the registers share: the chosen register and month, the totals by VAT code
// and the look-up of the lines' codes, on the register `slot` read in the order of `index` from
// `firstKey`.
template <class R>
class ChosenRegisterBody : public RegisterBody {
public:
    std::optional<LinesByMonth> linesBetween(int after, int before) override
    {
        if (before <= after + 1)
            return LinesByMonth();
        return RegisterLinesByMonth(m_slot, m_index, m_firstKey, m_sites.lines, [&](const R& r) {
            return r.VatRegister == m_register && r.Month > RecordMonth(after) && r.Month < RecordMonth(before);
        });
    }

protected:
    ChosenRegisterBody(const RegisterPrintChoices& choices, ArchiveSlot<R>& slot, int index, const QString& firstKey, const RegisterSites& sites)
        : m_register(choices.vatRegister), m_month(RecordMonth(choices.month)), m_codes(sites.codeTable), m_lookUp(sites.vatCode),
          m_slot(slot), m_index(index), m_firstKey(firstKey), m_sites(sites)
    {
    }

    // The lines of the chosen register and month in reading order; false when a read failed
    // (reported).
    bool collectLines(std::vector<R>& lines)
    {
        return CollectRegisterLines(m_slot, m_index, m_firstKey, m_sites.lines,
                                    [&](const R& r) { return r.VatRegister == m_register && r.Month == m_month; }, lines);
    }

    QString m_register;
    QString m_month;
    VatCodeTotals m_codes;
    VatCodeLookUp m_lookUp;

private:
    ArchiveSlot<R>& m_slot;
    int m_index;
    QString m_firstKey;
    RegisterSites m_sites;
};

// Line layout. A text is cut to its column; an amount never is: one wider than its column (less
// the blanks it must keep before it) lengthens the line, after a blank.
inline QString TextColumn(const QString& text, int width)
{
    return text.left(width).leftJustified(width);
}
inline QString AmountColumn(const QString& text, int width, int leadingBlanks = 0)
{
    if (text.size() + leadingBlanks <= width)
        return text.rightJustified(width);
    return QString(std::max(1, leadingBlanks), u' ') + text;
}
inline QString LeftNumberColumn(const QString& text, int width)
{
    return text.leftJustified(width);
}
// The note that ends a detail line: what is left of the page rule's width after the `used`
// columns before it.
inline QString NoteColumn(const QString& note, const BookLayout& layout, qsizetype used)
{
    return note.left(std::max<qsizetype>(0, layout.rule.size() - used));
}
// A number as the registers write rates and numbers: no blanks, "." before decimals ("22", "8.5").
inline QString PlainNumber(double value)
{
    return SignedNumberText(value).trimmed();
}
// An amount of a detail line, "######0.00": no thousands points, so that a 10-column amount holds
// up to ten million; blank for a zero amount when `blankWhenZero`.
inline QString DetailAmount(Money amount, bool blankWhenZero)
{
    return blankWhenZero && amount.isZero() ? QString() : FormatAmount(amount, QStringLiteral("######0.00"));
}
// An amount of the totals, "###,###,##0.00" right-aligned in 14 columns.
inline QString TotalAmount(Money amount)
{
    return AmountColumn(FormatAmount(amount, QStringLiteral("###,###,##0.00")), 14);
}

// The first columns of a slot's totals line: its rate, or for a rate of 0 its description when
// the description fits in `width` columns.
inline QString SlotLabel(const VatCodeRow& row, int width)
{
    if (row.rate == 0 && row.description.size() <= width)
        return row.description.leftJustified(width);
    return PlainNumber(row.rate).leftJustified(width);
}

// A register's customer or supplier names, each read once a run by its code; a code the chart
// lacks is looked up, and reported at `site`, each time, and gives a blank name.
class PartyNames {
public:
    explicit PartyNames(const ArchiveCallSite& site) : m_site(site) {}
    QString name(const QString& code);

private:
    ArchiveCallSite m_site;
    QHash<QString, QString> m_found;
};
