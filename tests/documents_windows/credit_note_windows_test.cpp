// The customer credit note window and its revision window, used through their controls.
#include "DocumentWindowFixture.h"

#include "documents/windows/mccv.h"
#include "documents/windows/mccv2.h"
#include "documents/windows/mcfv.h"
#include "support/FocusSteps.h"

namespace {

using CreditNoteWindows = DocumentWindowTest;

// The customer's invoice defaults propose the first row, and stay as the invoice left them; the
// credited invoice must be named; the note is posted and the window ready for the next.
TEST_F(CreditNoteWindows, ACreditNoteNamesItsInvoiceAndLeavesTheInvoiceDefaults)
{
    auto* invoice = show(new mcfv);
    typeInvoice(invoice);
    click(invoice, "command1");
    invoice->close();
    // The invoice has just been posted, so this dump holds the defaults as it left them. It is
    // taken before the credit note window opens and compared with a second dump at the end, which
    // catches a note that overwrites them.
    QStringList defaults;
    archive_dump::dump(ArchiveFullName(ArchiveDefs::EntryDefaultsArchive), defaults);

    auto* window = show(new mccv);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione nota credito cliente"));
    EXPECT_EQ(text(window, QStringLiteral("Text9")), QStringLiteral("1"));
    EXPECT_EQ(text(window, QStringLiteral("text4")), QStringLiteral("Nota credito"));
    typeHeader(window, QStringLiteral("3"), QStringLiteral("Società Forlì"));
    // The first row is proposed when text5 is left, so the account and the VAT code are read only
    // after this Tab; typeRow then types over them.
    LeaveByTab(find<QWidget>(window, QStringLiteral("text5")));
    EXPECT_EQ(text(window, QStringLiteral("controp(0)")), QStringLiteral("Vendita merci"));
    EXPECT_EQ(text(window, QStringLiteral("codiva(0)")), QStringLiteral("01"));
    typeRow(window, 0, QStringLiteral("Prestazioni di servizi"), QStringLiteral("100"), QStringLiteral("01"));
    typeRow(window, 1, QStringLiteral("Vendita merci"), QStringLiteral("50"), QStringLiteral("02"));
    // The two codes carry different rates: 100 gives 122 with its VAT and 50 gives 55, hence
    // 177,00. The VAT alone is 22 + 5 = 27, the amount expected on the last journal line.
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("177,00"));

    // The messages are not cleared again after this, so the counts add up: one for the missing
    // number, two with the missing date, and still two after the third click, which shows that the
    // note was accepted without a box.
    messages.shown.clear();
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text7"));
    type(window, QStringLiteral("text7"), QStringLiteral("12"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text8"));
    typeDate(window, QStringLiteral("text8"), QStringLiteral("1503"));
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), 2u);

    const QStringList journal = dump("mc");
    ASSERT_EQ(journal.size(), 9);
    // The customer's line is tied to the credited invoice, not to the note: the reference ends
    // with 15 March and the number 12 padded to six digits, while the note's own number is 3.
    EXPECT_TRUE(journal[5].contains(QStringLiteral("| 00103 | 0 | 177 | 5 | Nota credito | 00103") + year() + QStringLiteral("0315000012 |")))
        << journal[5].toStdString();
    EXPECT_TRUE(journal[8].contains(QStringLiteral("| 00012 | 27 | 0 | 5 |"))) << journal[8].toStdString();
    EXPECT_TRUE(journal[8].endsWith(QStringLiteral("| cv | 1 | 0 | "))) << journal[8].toStdString();
    const QStringList dues = dump("sd");
    ASSERT_EQ(dues.size(), 4);
    // In the schedule the note stands under its own number, 3 becoming 100003, and its amount is
    // negative.
    EXPECT_TRUE(dues[3].contains(QStringLiteral("| 100003 | ") + year() + QStringLiteral("0315 | 00103 | -177 | ") + year()
                                 + QStringLiteral("0315 |")))
        << dues[3].toStdString();
    QStringList after;
    archive_dump::dump(ArchiveFullName(ArchiveDefs::EntryDefaultsArchive), after);
    EXPECT_EQ(after, defaults);
    for (const char* emptied : {"text2", "text5", "text7", "text8", "controp(0)"})
        EXPECT_EQ(text(window, QLatin1String(emptied)), QString()) << emptied;
    EXPECT_EQ(text(window, QStringLiteral("text4")), QStringLiteral("Nota credito"));
    window->close();
}

// Confirming a revision replaces the entry instead of changing it in place, so its number moves
// on. The removal in the second half therefore has to select the new number, 4, and not the 1 it
// began with.
TEST_F(CreditNoteWindows, TheRevisionShowsTheCreditedInvoiceAndRemovesTheNote)
{
    auto* entry = show(new mccv);
    typeHeader(entry, QStringLiteral("3"), QStringLiteral("Società Forlì"));
    type(entry, QStringLiteral("text7"), QStringLiteral("12"));
    typeDate(entry, QStringLiteral("text8"), QStringLiteral("1002"));
    typeRow(entry, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    click(entry, "command1");
    entry->close();
    ASSERT_EQ(dump("mc").size(), 4);

    // The revision window loads the entry named by this shared variable, so it has to be set
    // before the window is made.
    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new mccv2);
    EXPECT_EQ(revision->windowTitle(), QStringLiteral("Revisione nota credito cliente"));
    EXPECT_EQ(text(revision, QStringLiteral("text6")), QStringLiteral("122,00"));
    EXPECT_EQ(text(revision, QStringLiteral("text7")), QStringLiteral("12"));
    EXPECT_EQ(text(revision, QStringLiteral("text8")), QStringLiteral("10/02/") + year());
    EXPECT_EQ(text(revision, QStringLiteral("Text9")), QStringLiteral("1"));
    click(revision, "command1");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(dump("mc").size(), 4);
    EXPECT_TRUE(dump("mc")[1].startsWith(QStringLiteral("00000004 |")));

    SelectedEntryNumber = QStringLiteral("4");
    revision = show(new mccv2);
    click(revision, "command4");
    // One line is what an empty archive dumps to, so the removal has to clear the note from all
    // three archives together.
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_EQ(dump("iv").size(), 1);
    EXPECT_EQ(dump("sd").size(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// The revision re-posts a document date it finds empty as empty; one emptied to the bare template
// takes the registration date.
TEST_F(CreditNoteWindows, TheRevisionKeepsAnEmptyDocumentDate)
{
    auto* entry = show(new mccv);
    typeHeader(entry, QStringLiteral("3"), QStringLiteral("Bianchi Srl"));
    type(entry, QStringLiteral("text7"), QStringLiteral("12"));
    typeDate(entry, QStringLiteral("text8"), QStringLiteral("1002"));
    typeRow(entry, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    click(entry, "command1");
    entry->close();

    // Each case pairs the text put in the document date with the date expected in the journal. The
    // second case revises the entry that the first one re-posted, so the order of the two and the
    // number carried between them matter.
    const struct {
        QString shown, posted;
    } cases[] = {{QString(), QString()}, {QStringLiteral("__/__/____"), year() + QStringLiteral("0315")}};
    QString entryNumber = QStringLiteral("1");
    for (const auto& c : cases) {
        SelectedEntryNumber = entryNumber;
        auto* revision = show(new mccv2);
        // The text is set directly instead of typed, so that one line can produce both a field
        // with no text at all and one holding the bare template.
        find<MaskedEdit>(revision, QStringLiteral("text3"))->setText(c.shown);
        click(revision, "command1");
        EXPECT_TRUE(messages.shown.empty());
        const QStringList journal = dump("mc");
        ASSERT_EQ(journal.size(), 4);
        // The re-posted entry has a new number, read from the eight-digit key that opens its first
        // line; toInt drops the leading zeros. Without this step the next round would select an
        // entry that is no longer there.
        entryNumber = QString::number(journal[1].left(8).toInt());
        for (const QString& line : journal.mid(1))
            EXPECT_EQ(line.section(QStringLiteral(" | "), 3, 3), c.posted) << line.toStdString();
    }
}

} // namespace
