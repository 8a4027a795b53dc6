/*
 * Lays out the numbered sheets of the books through a ReportSequence, which calls back to
 * pageHeading for its page headings. A BookLayout holds what differs from book to book,
 * BookOptions what the user chose. A print runs begin, printItem for its items and startTotals,
 * then ends with finish or withhold, which settle whether the document goes out at all.
 */
#include "books/BookFrame.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PrintSettings.h"
#include "core/print/ReportPreview.h"

namespace {

const QChar Macron(0x00AF);  // character 175 of the Windows code page

// Lines the totals page step wants free on the page of the last item.
constexpr int TotalsRoom = 15;
// A fixed count, while TotalsRoom is taken off PrintLinesPerPage. At 65 lines per page both limits
// fall at 50; another page length would part them.
constexpr int TotalsPast = 50;

} // namespace

const BookLayout SalesRegisterLayout{QString(98, u'-'), std::nullopt, 92, 88, BookLayout::TotalsPage::WhenFewLinesLeft,
                                     QString(), QString(50, Macron)};
const BookLayout PurchasesRegisterLayout{QString(91, Macron), std::nullopt, 88, 84, BookLayout::TotalsPage::Always,
                                         QStringLiteral("  "), QString(50, Macron)};
const BookLayout ReceiptsRegisterLayout{QString(92, Macron), std::nullopt, 88, 84, BookLayout::TotalsPage::WhenPast50Lines,
                                        std::nullopt, QString(65, Macron)};
// Never rules out only the layout's own test: startTotals still breaks the page when the count of
// totals lines it is given does not fit.
const BookLayout JournalBookLayout{QString(99, u'-'), 37, 94, 89, BookLayout::TotalsPage::Never, std::nullopt, QString(99, u'-')};

bool FirstSheetAccepted(const BookOptions& options)
{
    if (!options.sheetNumbers || options.firstSheet != 0)
        return true;
    Beep();
    ShowMessage(QStringLiteral("Il numero di pagina iniziale non può essere zero"), MessageStyle::Exclamation, QStringLiteral("Errore"));
    return false;
}

QString CentredBookHeading(const QString& heading, int width)
{
    // A heading wider than the width gets no blanks and is not cut.
    const int room = std::max(0, width - int(heading.size()));
    // An odd room leaves a half: rounded to the even one of the two whole numbers around it.
    int lead = room / 2;
    // In a width of 99, 22 characters leave 77, half 38.5, and 38 stays; 20 characters leave 79,
    // half 39.5, and 39 goes up to 40.
    if (room % 2 != 0 && lead % 2 != 0)
        ++lead;
    return QString(lead, u' ') + heading;
}

// Page 1 carries firstSheet itself, so a first sheet of 5 gives page 3 the number 7. The layout is
// kept by reference and must outlive the frame; the callback holds `this`, so the frame must not
// be copied or moved.
BookFrame::BookFrame(const BookLayout& layout, const BookOptions& options, const QString& heading, QStringList columnHeadings)
    : m_layout(layout), m_options(options),
      m_heading(layout.headingLead ? QString(*layout.headingLead, u' ') + heading : CentredBookHeading(heading, int(layout.rule.size()))),
      m_columnHeadings(std::move(columnHeadings)),
      m_report(options.preview, [this](int page) { return pageHeading(m_options.firstSheet + page - 1, true); }, layout.rule)
{
}

QStringList BookFrame::companyLines(std::int32_t sheet) const
{
    // Four blank lines keep the heading's height. The sheet number goes too, since it stands on
    // the name's line.
    if (!m_options.companyBlock)
        return {QString(), QString(), QString(), QString()};
    const CompanyRecord& company = CompanyArchive.Read;
    QString first = company.Name;
    // In the registers both forms put the number at the same column: for sales, 92 and a blank or
    // 88, a four-digit year and the slash make 93. leftJustified does not cut, so a longer name
    // pushes the number right.
    if (m_options.sheetNumbers && m_options.yearAndNumber)
        first = first.leftJustified(m_layout.yearSheetWidth) + CurrentYear + u'/' + QString::number(sheet);
    else if (m_options.sheetNumbers)
        first = first.leftJustified(m_layout.plainSheetWidth) + u' ' + QString::number(sheet);
    return {first, company.Address, company.Town, QStringLiteral("P.IVA ") + company.VatNumber};
}

QStringList BookFrame::pageHeading(std::int32_t sheet, bool columnHeadings) const
{
    QStringList lines;
    for (int i = 0; i < m_options.leadingBlankLines; ++i)
        lines << QString();
    lines << m_layout.rule << m_heading << companyLines(sheet) << m_layout.rule;
    if (columnHeadings)
        lines << m_columnHeadings;
    return lines;
}

void BookFrame::begin()
{
    m_report.begin();
}

void BookFrame::printItem(const QStringList& lines)
{
    m_report.printItem(lines);
}

void BookFrame::startTotals(int totalsLines)
{
    // The rule closes the last item and counts with its page: 50 lines used on a page of 65 leave
    // fewer than 15 for the totals.
    m_report.printLine(m_layout.rule);
    // Either the layout's test or the count of totals lines can set this. At 65 lines per page, 8
    // totals lines after 58 make 66 and break the page; 7 still fit.
    bool newPage = false;
    switch (m_layout.totalsPage) {
    case BookLayout::TotalsPage::WhenFewLinesLeft:
        newPage = m_report.lineCount() > PrintLinesPerPage - TotalsRoom;
        break;
    case BookLayout::TotalsPage::Always:
        newPage = true;
        break;
    case BookLayout::TotalsPage::WhenPast50Lines:
        newPage = m_report.lineCount() > TotalsPast;
        break;
    case BookLayout::TotalsPage::Never:
        break;
    }
    // Totals left on a sheet they overrun would spill onto a page without heading.
    if (totalsLines > 0 && m_report.lineCount() + totalsLines > PrintLinesPerPage)
        newPage = true;
    if (!newPage)
        return;
    // sheet() still names the page being left: after sheet 7 the totals stand on sheet 8. No items
    // follow, so the column headings are left out.
    QStringList heading = pageHeading(sheet() + 1, false);
    if (m_layout.lineAfterTotalsRule)
        heading << *m_layout.lineAfterTotalsRule;
    m_report.startPage(heading);
}

BookOutput BookFrame::finish(const QStringList& totals, bool definitive, bool whole, ReportSequence::Totals place)
{
    // Ended before the checks, because the totals themselves may run past the paper.
    m_report.end(totals, place);
    // Both checks hold back definitive prints only; a trial print goes on to output even when cut
    // short.
    if (definitive && !whole) {
        DiscardReportPrintControl();
        return BookOutput::NotPrinted;
    }
    if (definitive && m_report.linesSpilledOverPages()) {
        DiscardReportPrintControl();
        ShowMessage(QStringLiteral("Un foglio non entra nella pagina: ridurre le righe per pagina o il carattere di stampa."),
                    MessageStyle::Exclamation, QString());
        return BookOutput::Withheld;
    }
    return m_report.output() == PrintOutcome::Printed ? BookOutput::Printed : BookOutput::NotPrinted;
}

// Unlike finish, this holds back trial prints as well and shows no message.
BookOutput BookFrame::withhold()
{
    m_report.end({}, ReportSequence::Totals::BeforeClosingRule);
    DiscardReportPrintControl();
    return BookOutput::Withheld;
}
