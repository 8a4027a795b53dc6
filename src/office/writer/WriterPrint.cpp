/*
 * Prints a document by cloning it, filling the clone's merge fields and laying the clone out. The
 * two entry points differ in the dialog, the token set and the choice of pages.
 */
#include "office/writer/WriterPrint.h"

#include "core/archives/ProgramArchives.h"
#include "core/print/PrinterPort.h"
#include "office/writer/MergeFields.h"
#include "office/writer/WriterPages.h"

#include <QTextDocument>

#include <memory>

namespace {

PageDocument mergedPages(const QTextDocument& document, const PageTwips& page, const AccountRecord* account, MergeSet set)
{
    const std::unique_ptr<QTextDocument> copy(document.clone());
    if (account)
        FillMergeFields(*copy, *account, set);
    // Laid out after the merge, because the values filled in can change line and page breaks.
    return ComposeWriterPagesOfCopy(*copy, page);
}

} // namespace

bool PrintWriterDocument(const QTextDocument& document, const PageTwips& page, const QString& recipient)
{
    // Counted on the unmerged text, for the dialog's limits only. The merged pages may differ in
    // number, so the range below uses their own count.
    const int pageCount = ComposeWriterPages(document, page).pageCount();
    PrinterPort& printer = CurrentPrinterPort();
    const std::optional<PrintRangeAnswer> answer = printer.choosePrintRange({1, 1, pageCount, 1, pageCount});
    if (!answer)
        return false;
    const std::optional<AccountRecord> account = MergeRecipient(recipient);
    const PageDocument pages = mergedPages(document, page, account ? &*account : nullptr, MergeSet::Print);
    const int from = answer->pageRange ? answer->fromPage : 1;
    const int to = answer->pageRange ? answer->toPage : pages.pageCount();
    // When the printer repeats the job itself, one copy is sent; otherwise the page order is
    // repeated, at least once.
    const int copies = answer->printerMakesCopies ? 1 : std::max(1, answer->copies);
    const std::vector<int> order = PrintedPageOrder(copies, from, to, pages.pageCount());
    if (order.empty())
        return false;
    return printer.print(SelectPages(pages, order));
}

bool PrintCircularLetter(const QTextDocument& document, const PageTwips& page, const AccountRecord* account)
{
    return CurrentPrinterPort().print(mergedPages(document, page, account, MergeSet::LetterData));
}
