/*
 * Evaluates a balance scheme over a period and lays it out in a sheet, with the previous year
 * beside it when asked. gather() has to succeed first: it sums the journals into the amounts that
 * fill() then hands to the scheme. The previous year's chart is opened in gather() but still
 * needed in fill(), so its handle belongs to the object and is closed by the destructor. Within
 * fill() the order matters too: the figures come first, then the removal of the empty tail, then
 * the formats that depend on what the cells hold.
 */
#include "balance/CustomBalanceSheet.h"

#include "balance/SchemeEvaluation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/sheet/SheetModel.h"

#include <utility>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 9211);
constexpr ArchiveCallSite ReadChart = CallSite(Read, ArchiveDefs::AccountArchive, 9212);
constexpr ArchiveCallSite OpenPreviousChart = CallSite(Open, ArchiveDefs::AccountArchive, 9213);
constexpr ArchiveCallSite OpenPreviousJournal = CallSite(Open, ArchiveDefs::JournalArchive, 9214);
constexpr ArchiveCallSite ReadPreviousJournal = CallSite(Read, ArchiveDefs::JournalArchive, 9215);
constexpr ArchiveCallSite ReadPreviousChart = CallSite(Read, ArchiveDefs::AccountArchive, 9216);
} // namespace site

const QString Font = QStringLiteral("Courier New");
constexpr double FontSize = 9;

} // namespace

QString PreviousAccountingYear()
{
    return QString::number(CurrentYear.toInt() - 1).right(4);
}

// Scheme "Costi" for 01/01/2024 to 31/12/2024 gives "Costi Periodo dal 01-01-2024 al 31-12-2024".
// The replacements run over the whole title, so they also change these characters in the scheme's
// name.
QString CustomBalanceTitle(const CustomBalanceChoice& choice)
{
    QString title = choice.scheme + QStringLiteral(" Periodo dal ") + choice.from + QStringLiteral(" al ") + choice.to;
    return title.replace(u'/', u'-').replace(u':', u' ');
}

CustomBalanceEvaluation::CustomBalanceEvaluation(CustomBalanceChoice choice) : m_choice(std::move(choice)) {}

CustomBalanceEvaluation::~CustomBalanceEvaluation()
{
    if (m_previousChart)
        VmxClose(m_previousChart);
}

bool CustomBalanceEvaluation::gather()
{
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {  // reported by the open
        CloseJournalArchive();
        return false;
    }
    // The dates are turned into "yyyymmdd" because the gathering compares them as text.
    std::optional<PeriodAmounts> current =
        GatherPeriodAmounts(JournalArchive.Handle, AccountArchive.Handle, DateToYmd(m_choice.from), DateToYmd(m_choice.to),
                            CurrentYear.right(4), {site::ReadJournal, site::ReadChart});
    CloseJournalArchive();
    if (!current)
        return false;
    m_current = std::move(*current);
    if (!m_choice.previousYear)
        return true;

    const QString year = PreviousAccountingYear();
    ArchiveCall(site::OpenPreviousChart,
                VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, CompanyCode, year), 0, 3, m_previousChart));
    ArchiveHandle journal = 0;
    // Without last year's journal the evaluation still succeeds: m_previous stays empty and yields
    // zero for any account.
    if (ArchiveCall(site::OpenPreviousJournal,
                    VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive, CompanyCode, year), 0, 3, journal))
        != ArchiveStatus::Ok)
        return true;
    // Last year is summed from January to December even when the chosen period is shorter, so the
    // two columns may cover different spans.
    std::optional<PeriodAmounts> previous =
        GatherPeriodAmounts(journal, m_previousChart, year + QStringLiteral("0101"), year + QStringLiteral("1231"), year,
                            {site::ReadPreviousJournal, site::ReadPreviousChart});
    // Closed before the result is looked at, so the failing path releases the journal as well.
    VmxClose(journal);
    if (!previous)
        return false;
    m_previous = std::move(*previous);
    return true;
}

void CustomBalanceEvaluation::fill(sheet::SheetModel& sheet) const
{
    sheet.setSelectionFont(Font, FontSize);
    const QString title = CustomBalanceTitle(m_choice);
    sheet.setWorkbookTitle(title);
    sheet.setSheetName(title);  // a name the sheet cannot take leaves it its own

    OpenCustomBalanceSchemeArchive();
    // The flags are indexed by sheet row, counted from 1. Those of the current year's column serve
    // both amount columns below; the result of the previous year's call is not used.
    const std::vector<bool> formulaRows = WriteSchemeColumn(sheet, CustomBalanceSchemeArchive.Handle, AccountArchive.Handle,
                                                            m_current, m_choice.scheme, SchemeYear::Current,
                                                            m_choice.wholeEuros);
    if (m_choice.boldFormulaRows) {
        for (int row = 1; row <= SchemeRowCount; ++row) {
            if (!formulaRows[std::size_t(row)])
                continue;
            sheet.selectRange(row, 1, row, 3);
            sheet.setSelectionFontStyle(Font, FontSize, true, false, false, false, 0, false, false);
        }
    }
    if (m_choice.previousYear)
        WriteSchemeColumn(sheet, CustomBalanceSchemeArchive.Handle, m_previousChart, m_previous, m_choice.scheme,
                          SchemeYear::Previous, m_choice.wholeEuros);
    CloseCustomBalanceSchemeArchive();

    // Searches upwards for the last row with content. A row filled only in the previous year's
    // column still counts, so it is not cut off.
    int last = SchemeRowCount;
    while (last > 0 && sheet.cellText(last, 1).isEmpty() && sheet.cellText(last, 2).isEmpty()
           && sheet.cellText(last, 3).isEmpty())
        --last;
    // The first row below the content: with row 40 filled last, end is 41 and the deletion runs
    // from 41 to SchemeRowCount. In an empty sheet end is 1.
    const int end = last + 1;
    // Row 999 filled leaves nothing below the scheme to delete.
    if (end <= SchemeRowCount) {
        sheet.selectRange(end, 1, SchemeRowCount, 2);
        sheet.deleteCells(3);
    }

    const auto format = [&](int row1, int col1, int row2, int col2, const char* pattern) {
        sheet.selectRange(row1, col1, row2, col2);
        sheet.setSelectionNumberFormat(QString::fromLatin1(pattern));
    };
    // end can be one more than SchemeRowCount when the last scheme row is filled; the bound keeps
    // the loops below from indexing past the flags.
    const auto formula = [&](int row) { return row <= SchemeRowCount && formulaRows[std::size_t(row)]; };
    // The general pattern goes on first and formula rows then override it. "#.###" leaves a zero
    // blank, while "#.##0" prints it, so a formula that comes to zero stays visible among empty
    // detail rows.
    if (m_choice.wholeEuros) {
        format(1, 2, end, 3, "#.###");
        for (int row = 1; row <= end; ++row)
            if (formula(row))
                format(row, 2, row, 3, "#.##0");
    } else {
        // With decimals the logic is reversed: everything gets two decimals, then non-formula
        // cells holding exactly zero are blanked one by one. Formula rows are skipped and keep
        // showing "0,00".
        format(1, 2, end, 3, "#.##0,00");
        for (int row = 1; row <= end; ++row) {
            if (formula(row))
                continue;
            for (int column = 2; column <= 3; ++column)
                if (const sheet::CellValue value = sheet.cellValue(row, column);
                    value.kind == sheet::CellValue::Kind::Number && value.number == 0)
                    format(row, column, row, column, "#.###");
        }
    }
    // Widths are fitted last because they depend on the formatted text.
    sheet.autoFitColumnWidths(1, 1, end, 3, true);
    sheet.setActiveCell(1, 1);
}
