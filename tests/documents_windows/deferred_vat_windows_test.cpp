// The deferred-VAT sales invoice window and its revision window, used through their controls.
#include "DocumentWindowFixture.h"

#include "documents/windows/mcfv52.h"
#include "documents/windows/mcfv5.h"
#include "documents/windows/MCIF5.h"
#include "core/windows/lists/ListControl.h"

#include <QLabel>
#include <QStyle>

namespace {

using DeferredVatWindows = DocumentWindowTest;

// The deferred VAT records as dump lines. The dump's first line is not a record and is dropped, so
// the size of the result is the number of records and index 0 is the first of them.
QStringList deferredVatRecords()
{
    QStringList lines;
    archive_dump::dump(ArchiveFullName(ArchiveDefs::DeferredVatArchive), lines);
    return lines.mid(1);
}

// An invoice without VAT is refused; one with VAT posts its VAT on the deferred account, at
// origin 2, with its record.
TEST_F(DeferredVatWindows, AnInvoiceNeedsVatAndRecordsIt)
{
    auto* window = show(new mcfv5);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione fattura vendita con Iva ad esigibilità differita"));
    EXPECT_EQ(text(window, QStringLiteral("text4")), QStringLiteral("Fattura vendita"));
    typeHeader(window, QStringLiteral("12"), QStringLiteral("Società Forlì"));
    // Code 05 adds no VAT to the row, which is what makes the confirmation fail. The journal then
    // still dumps to its single leading line, so nothing was posted before the refusal.
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("05"));
    messages.shown.clear();
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato inserito nessun importo Iva."));
    EXPECT_EQ(dump("mc").size(), 1);

    // The refused window keeps its first row, and this second one supplies the missing VAT. The
    // amount tests the rounding too: 22% of 4,75 is 1,045, shown and posted as 1,05.
    typeRow(window, 1, QStringLiteral("Prestazioni di servizi"), QStringLiteral("4,75"), QStringLiteral("01"));
    EXPECT_EQ(text(window, QStringLiteral("importoiva(1)")), QStringLiteral("1,05"));
    click(window, "command1");
    // Still the one message from the refusal, so the second confirmation raised none.
    EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text.toStdString();
    const QStringList journal = dump("mc");
    // The leading line, the customer, the two counter-accounts and, last, the VAT.
    ASSERT_EQ(journal.size(), 5);
    EXPECT_TRUE(journal[4].contains(QStringLiteral("| 00025 | 0 | 1.05 | 1 | Fattura vendita | "))) << journal[4].toStdString();
    EXPECT_TRUE(journal[4].endsWith(QStringLiteral("| fv | 1 | 2 | "))) << journal[4].toStdString();
    const QStringList held = deferredVatRecords();
    // The record ties the VAT to its invoice by number and date, 12 becoming 100012. It names
    // account 00012, whereas the journal line above puts the same VAT on 00025.
    ASSERT_EQ(held.size(), 1);
    EXPECT_TRUE(held[0].startsWith(QStringLiteral("00000001 | 100012") + year() + QStringLiteral("0315 | 00012 | ")))
        << held[0].toStdString();
    window->close();
}

// The revision confirms as the invoice window does, the date order included, and replaces the
// record with the invoice.
TEST_F(DeferredVatWindows, TheRevisionConfirmsAsTheInvoiceWindow)
{
    auto* entry = show(new mcfv5);
    typeInvoice(entry);
    click(entry, "command1");
    entry->close();
    // Taken before the refused confirmation, so that the comparison below shows the old entry
    // untouched: a revision that removed it before checking the dates would fail here.
    const QStringList journal = dump("mc");
    messages.shown.clear();
    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new mcfv52);
    EXPECT_EQ(revision->windowTitle(), QStringLiteral("Revisione fattura vendita con Iva ad esigibilità differita"));
    // One day after the registration date of 15 March, so the confirmation is refused. The 15th
    // typed further down is accepted, which shows that a document dated on the registration day
    // itself passes.
    type(revision, QStringLiteral("text3"), QStringLiteral("1603") + year());
    click(revision, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data di registrazione è precedente alla data del documento"));
    EXPECT_EQ(dump("mc"), journal);
    type(revision, QStringLiteral("text3"), QStringLiteral("1503") + year());
    click(revision, "command1");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(dump("mc").value(1).startsWith(QStringLiteral("00000005 |")));
    const QStringList held = deferredVatRecords();
    ASSERT_EQ(held.size(), 1);
    // There is one record as before but under key 2: the old one was removed and a new one written
    // with the re-posted invoice.
    EXPECT_TRUE(held[0].startsWith(QStringLiteral("00000002 |"))) << held[0].toStdString();
}

// A click in a counter-account of the revision puts the caret where it lands, without selecting the
// name, and the status panel advertises F5.
TEST_F(DeferredVatWindows, TheRevisionsCounterAccountKeepsTheCaretWhereClicked)
{
    auto* entry = show(new mcfv5);
    typeInvoice(entry);
    click(entry, "command1");
    entry->close();
    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new mcfv52);
    auto* account = find<EditField>(revision, QStringLiteral("controp(0)"));
    ASSERT_EQ(account->text(), QStringLiteral("Vendita merci"));
    // The click lands four pixels from the right edge, at mid height. Events are processed before
    // the checks so that a selection queued by the focus change would have happened by then and be
    // caught.
    QTest::mouseClick(account, Qt::LeftButton, {}, QPoint(account->width() - 4, account->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(account->hasFocus());
    EXPECT_FALSE(account->hasSelectedText());
    // The hint is looked up in the main window, since the status panel belongs to it and not to
    // the revision window.
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("F5 ricerca facilitata"));
}

// The revision of an invoice whose VAT was collected does not open, and changes nothing.
TEST_F(DeferredVatWindows, TheRevisionOfACollectedInvoiceDoesNotOpen)
{
    auto* entry = show(new mcfv5);
    typeInvoice(entry);
    click(entry, "command1");
    entry->close();
    {
        // The collection is simulated by dating the record directly in the archive. The record is
        // read first because the write replaces it whole: only the collection date may differ. The
        // handle is closed before the revision window needs the archive.
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, h), 0);
        DeferredVatRecord record;
        QString indexKey, key;
        ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000001"), indexKey, key, record), 0);
        record.CollectionDate = year() + QStringLiteral("0430");
        ASSERT_EQ(VmxPut(h, key, record, WriteMode::Replace), 0);
        VmxClose(h);
    }
    // Both copies are taken after the collection date is written, so they already include it and
    // the final comparisons show only what the revision window did.
    const QStringList journal = dump("mc"), held = deferredVatRecords();
    messages.shown.clear();
    SelectedEntryNumber = QStringLiteral("1");
    // The window is shown directly, as it is expected to hide again by itself. The wait polls
    // until it is no longer visible and fails if that does not happen in time.
    auto* revision = new mcfv52;
    revision->show();
    EXPECT_TRUE(QTest::qWaitFor([revision] { return !revision->isVisible(); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("L'incasso della fattura è già registrato: annullarlo prima di revisionare la fattura"));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(dump("mc"), journal);
    EXPECT_EQ(deferredVatRecords(), held);
}

// The list of the invoices to collect draws its lines under its headings, column by column.
TEST_F(DeferredVatWindows, TheCollectionListLinesUpUnderItsHeadings)
{
    auto* entry = show(new mcfv5);
    typeHeader(entry, QStringLiteral("12"), QStringLiteral("Società Forlì"));
    typeRow(entry, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    click(entry, "command1");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    entry->close();
    auto* window = show(new MCIF5);
    auto* heading = find<QLabel>(window, QStringLiteral("Label8"));
    auto* list = find<ListControl>(window, QStringLiteral("List1"));
    ASSERT_EQ(list->count(), 1);
    // Columns can line up below their headings only if both texts use the same font, so this is
    // checked before the positions.
    EXPECT_EQ(heading->font(), list->font());
    // Where each draws its first character, in the window's coordinates.
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // The item's rectangle is in the coordinates of the list's viewport, so it is mapped from
    // there and not from the list, whose frame would shift the result. The margin leads from the
    // edge of the item to its text.
    const int lineStart = list->viewport()->mapTo(window, list->visualItemRect(list->item(0)).topLeft()).x() + textMargin;
    // contentsRect leaves out the label's frame and margin, and the indent is added on top.
    // indent() returns -1 when none is set, so this sum relies on the heading having an explicit
    // one.
    const int headingStart = heading->mapTo(window, heading->contentsRect().topLeft()).x() + heading->indent();
    EXPECT_EQ(headingStart, lineStart);
    window->close();
}

} // namespace
