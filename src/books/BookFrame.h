#pragma once

#include "core/counters/DefinitivePrint.h"
#include "core/print/ReportSequence.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The frame of the books kept on numbered sheets (the journal book and the VAT registers): a
// heading block on every page (optional blank lines, the rule, the book's heading, four company
// lines, the rule, the column headings), the company's first line carrying the sheet number, a
// page broken only after a whole item, an optional page of its own for the totals, and the end by
// preview or printer.

// What tells the books apart; one row for each book.
struct BookLayout {
    enum class TotalsPage {
        WhenFewLinesLeft,  // when fewer than 15 lines are left on the page
        Always,
        WhenPast50Lines,   // when the page already holds more than 50 lines
        Never,
    };

    QString rule;
    // Blanks before the heading; none given centres it over the rule's width.
    std::optional<int> headingLead;
    // The company's name is padded with blanks to this width before the sheet number, or before
    // the year and the number.
    int plainSheetWidth = 0;
    int yearSheetWidth = 0;
    TotalsPage totalsPage = TotalsPage::Never;
    // The totals page's heading ends with the rule and then this line, when there is one.
    std::optional<QString> lineAfterTotalsRule;
    // The line that parts the totals of the book from one another.
    QString totalsSeparator;
};

extern const BookLayout SalesRegisterLayout;
extern const BookLayout PurchasesRegisterLayout;
extern const BookLayout ReceiptsRegisterLayout;
extern const BookLayout JournalBookLayout;

// The frame's choices in a book's window.
struct BookOptions {
    bool companyBlock = true;    // "Intestazione azienda "
    bool sheetNumbers = false;   // "Numerazione fogli dal n.:"
    bool yearAndNumber = false;  // "Stampa: " year "/numero", with sheet numbers only
    std::int32_t firstSheet = 0;
    int leadingBlankLines = 0;   // "Salto righe iniziali:", before the heading of every page
    bool preview = false;        // "Anteprima di stampa"
};

// The check before a print: sheet numbers from 0 get "Il numero di pagina iniziale non può essere
// zero" (style 48, title "Errore") after a beep, and false.
bool FirstSheetAccepted(const BookOptions& options);

// `heading` centred in `width` columns: half the room left before it, a half rounded to even.
QString CentredBookHeading(const QString& heading, int width);

// One print of a book through the frame.
class BookFrame {
public:
    BookFrame(const BookLayout& layout, const BookOptions& options, const QString& heading, QStringList columnHeadings);

    // The print set-up, the start of the document and the first page's heading.
    void begin();
    // The lines of one item, then the page break when the page is past the lines per page.
    void printItem(const QStringList& lines);
    // The rule after the last item, then a page of its own for the totals when the book asks, or
    // when `totalsLines` more lines would run past the lines per page.
    void startTotals(int totalsLines = 0);
    // The totals, the closing rule and the end of the document; then its output. A definitive
    // print is held back before any output when a page ran past the paper (some page would come
    // out without its heading and sheet number): the user is told to shorten the pages, and it is
    // Withheld. A document cut short (`whole` false) of a definitive print is not output at all.
    // `place`: where the closing rule stands beside the totals (books whose totals end with their
    // own separator have none).
    BookOutput finish(const QStringList& totals, bool definitive, bool whole = true,
                      ReportSequence::Totals place = ReportSequence::Totals::BeforeClosingRule);

    // Ends the document and holds it back before any output, for a reason the print told the user.
    BookOutput withhold();

    // The report under the frame, for printers of items that write into a ReportSequence.
    ReportSequence& report() { return m_report; }
    // The number of the sheet being printed (the last one, once the book has ended).
    std::int32_t sheet() const { return m_options.firstSheet + m_report.pageNumber() - 1; }
    int lineCount() const { return m_report.lineCount(); }

    // The four company lines and the heading block of the sheet `sheet`.
    QStringList companyLines(std::int32_t sheet) const;
    QStringList pageHeading(std::int32_t sheet, bool columnHeadings) const;

private:
    const BookLayout& m_layout;
    BookOptions m_options;
    QString m_heading;
    QStringList m_columnHeadings;
    ReportSequence m_report;
};
