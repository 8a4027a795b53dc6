// The account card and the statement on screen, as procedures: the card's rows from a date, the
// lines of an entry, the document of a line, the open items of a customer or supplier.
#include "CardBooks.h"

#include "books/AccountCard.h"
#include "books/OpenItems.h"
#include "core/archives/ArchiveOpenClose.h"
#include "support/FaultyDisk.h"

#include <sqlite3.h>

namespace {

using AccountCard = CardBooks;

// From a date the card lists the account's lines of that date and later, whatever their kind, in
// date order; an empty document number shows 0, a protocol of 0 nothing, an empty document date
// two slashes, "&" once.
TEST_F(AccountCard, ListsTheAccountsLinesFromTheDate)
{
    put(1, {"20110101", "1", "ap", "00101", 1000, 0, "Apertura"});
    put(2, {"20110301", "2", "mg", "00101", 0, 20, "Giroconto & rettifica", "000012", "20110228", "00000"});
    put(3, {"20110301", "2", "mg", "00201", 20, 0, "Giroconto & rettifica", "000012", "20110228"});
    put(4, {"20110415", "3", "ce", "00101", 250.5, 0, "Chiusura"});
    put(5, {"20110210", "4", "fa", "00101", 1234567.89, 0, "Fattura acquisto", "A77", "20110205", "00004", "1"});
    const JournalListRows rows = ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110210"));
    QStringList shown;
    for (const JournalListRow& row : rows)
        shown += AccountCardCells(row).join(QStringLiteral(" | "));
    EXPECT_EQ(shown, (QStringList{"10/02/2011 | 0 | 05/02/2011 | 4 | Fattura acquisto | 1.234.567,89 | ",
                                  "01/03/2011 | 12 | 28/02/2011 |  | Giroconto & rettifica |  | 20,00",
                                  "15/04/2011 | 0 | // |  | Chiusura | 250,50 | "}));
    EXPECT_EQ(rows[0].key, QStringLiteral("00000005"));
    EXPECT_TRUE(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110416")).empty());
    EXPECT_EQ(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101")).size(), 4u);
}

// Far more lines than a screen, or than any limit: every one is listed.
TEST_F(AccountCard, ListsEveryLineHoweverMany)
{
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    VmxBeginWork();
    for (int n = 1; n <= 6000; ++n) {
        JournalLineRecord line;
        line.RegistrationDate = QStringLiteral("20110505");
        line.AccountCode = QStringLiteral("00101");
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        line.Debit = n;
        VmxPut(journal, EightDigitKey(n), line, WriteMode::Insert);
    }
    ASSERT_EQ(VmxCommitWork(), 0);
    VmxClose(journal);
    EXPECT_EQ(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101")).size(), 6000u);
}

// The card keeps the journal open from one card to the next, and still shows the journal as it is
// now: lines written since by another copy appear, and a journal made anew since (a restore, a
// rebuild) is read, never the files it replaced; the entry lines and the document likewise.
TEST_F(AccountCard, EachCardReadsTheJournalAsItIsNow)
{
    const auto keys = [](const JournalListRows& rows) {
        QStringList shown;
        for (const JournalListRow& row : rows)
            shown += row.key;
        return shown.join(u' ');
    };
    put(1, {"20110301", "1", "fa", "00101", 10, 0, "Prima", "A1", "20110301", "00007", "1"});
    EXPECT_EQ(keys(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101"))), "00000001");
    put(2, {"20110302", "2", "mg", "00101", 0, 5, "Seconda"});
    put(3, {"20110302", "2", "mg", "00201", 5, 0, "Seconda"});
    EXPECT_EQ(keys(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101"))), "00000001 00000002");
    EXPECT_EQ(EntryLinesOfJournalLine(QStringLiteral("00000002")).size(), 2);
    EXPECT_TRUE(DocumentOfJournalLine(QStringLiteral("00000001")));

    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::JournalArchive), ArchiveDefs::JournalArchive), 0);
    put(9, {"20110401", "9", "mg", "00101", 1, 0, "Nuova"});
    EXPECT_EQ(keys(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101"))), "00000009");
    EXPECT_TRUE(EntryLinesOfJournalLine(QStringLiteral("00000002")).isEmpty());
    EXPECT_FALSE(DocumentOfJournalLine(QStringLiteral("00000001")));
    EXPECT_TRUE(boxes.shown.empty());
}

// A read of the journal that fails, at its open, at the lookup of the account or half-way, is
// reported once, naming the journal and where it failed; the card keeps only lines read before it,
// in order. Once the disk reads again the next card, on the journal kept open, is whole, with no
// message.
TEST_F(AccountCard, AFailedReadIsReportedOnceAndTheNextCardIsWhole)
{
    constexpr int Lines = 400;
    for (int n = 1; n <= Lines; ++n)
        put(n, {"20110301", "1", "mg", "00101", double(n), 0, "Riga"});
    const struct {
        int failingRead;  // the read of the journal's files, from its open, that fails first
        const char* position;
    } cases[] = {{1, "27"}, {3, "27"}, {5, "1101"}, {8, "1101"}, {13, "1102"}};
    for (const auto& c : cases) {
        JournalListRows rows;
        CloseJournalArchive();  // as another window leaves it: the card opens it on the failing disk
        {
            FaultyDisk disk;
            disk.failReads(c.failingRead, SQLITE_IOERR_READ);
            rows = ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101"));
            disk.failReads(0, SQLITE_OK);
        }
        EXPECT_LT(rows.size(), std::size_t(Lines)) << c.failingRead;
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_EQ(rows[i].key, EightDigitKey(int(i) + 1)) << c.failingRead;
        QStringList reports;
        for (const auto& box : boxes.shown)
            if (box.text.contains(QStringLiteral("Posizione: ")))
                reports += box.text;
        ASSERT_EQ(reports.size(), 1) << c.failingRead << ": " << reports.join(u'\n').toStdString();
        EXPECT_TRUE(reports[0].contains(QStringLiteral("Archivio: mov. contabili"))) << reports[0].toStdString();
        EXPECT_TRUE(reports[0].endsWith(QStringLiteral(" ") + QLatin1String(c.position))) << reports[0].toStdString();
        boxes.shown.clear();
        EXPECT_EQ(ListAccountCard(QStringLiteral("00101"), QStringLiteral("20110101")).size(), std::size_t(Lines)) << c.failingRead;
        EXPECT_TRUE(boxes.shown.empty()) << c.failingRead;
    }
}

// The entry of a line, every line of it with its account's name (blank when the chart lacks the
// account), its amounts and its code at the end, which opens that account's card.
TEST_F(AccountCard, TheEntryOfALineListsEveryLineOfIt)
{
    put(1, {"20110301", "1", "mg", "00101", 0, 122.3, "Incasso"});
    put(2, {"20110301", "1", "mg", "00201", 100, 0, "Incasso"});
    put(3, {"20110301", "1", "mg", "00999", 22.3, 0, "Incasso"});
    put(4, {"20110302", "4", "mg", "00101", 5, 0, "Altro"});
    const QStringList lines = EntryLinesOfJournalLine(QStringLiteral("00000002"));
    EXPECT_EQ(Joined(lines), Joined(QStringList{"Banca Forlì & C.                                    122,30          00101",
                                  "Società Alfa                          100,00                        00201",
                                  "                                       22,30                        00999"}));
    EXPECT_EQ(AccountCodeOfEntryLine(lines[1]), QStringLiteral("00201"));
    EXPECT_TRUE(EntryLinesOfJournalLine(QStringLiteral("00000099")).isEmpty());
}

// A purchase document by its protocol, a sales document by its number, each with its register;
// other kinds and documents without a number have no image to offer.
TEST_F(AccountCard, TheDocumentOfALineByItsKind)
{
    const struct {
        Line line;
        int kind;  // 0: none
        int registerNumber;
        double number;
    } cases[] = {
        {{"20110301", "1", "fa", "00301", 0, 10, "Fattura acquisto", "A-77", "20110301", "00012", "2"}, 1, 2, 12},
        {{"20110301", "1", "ca", "00301", 10, 0, "Nota credito", "5", "20110301", "00013", "1"}, 1, 1, 13},
        {{"20110301", "1", "fv", "00201", 10, 0, "Fattura vendita", "000077", "20110301", "", "3"}, 2, 3, 77},
        {{"20110301", "1", "cv", "00201", 0, 10, "Nota credito", "000078", "20110301", "", "1"}, 2, 1, 78},
        {{"20110301", "1", "fa", "00301", 0, 10, "Senza protocollo", "77", "20110301", "", "1"}, 0, 0, 0},
        {{"20110301", "1", "mg", "00101", 10, 0, "Giroconto", "000077", "20110301", "00012", "1"}, 0, 0, 0},
        {{"20110301", "1", "ap", "00101", 10, 0, "Apertura", "000077", "20110301", "", "1"}, 0, 0, 0},
    };
    int number = 0;
    for (const auto& c : cases) {
        put(++number, c.line);
        const std::optional<JournalLineDocument> document = DocumentOfJournalLine(EightDigitKey(number));
        ASSERT_EQ(document.has_value(), c.kind != 0) << c.line.description;
        if (!document)
            continue;
        EXPECT_EQ(document->registerKind, c.kind) << c.line.description;
        EXPECT_EQ(document->registerNumber, c.registerNumber) << c.line.description;
        EXPECT_EQ(document->documentNumber, c.number) << c.line.description;
    }
    EXPECT_FALSE(DocumentOfJournalLine(QStringLiteral("00000099")));
}

// A customer's items: one settled, one partly settled, one whose lines cancel to the cent though
// their doubles leave a residue; lines of other accounts and lines without a reference belong to
// none. The open view keeps the partly settled item whole; the history shows all three.
TEST_F(AccountCard, OpenItemsAreThoseWhoseCentsDoNotCancel)
{
    put(1, {"20110110", "1", "fv", "00201", 100, 0, "Fattura 1", "000001", "20110110", "", "1", true});
    put(2, {"20110120", "2", "fv", "00201", 122, 0, "Fattura 2 & C.", "000002", "20110120", "", "1", true});
    put(3, {"20110130", "3", "fv", "00201", 0.1, 0, "Fattura 3", "000003", "20110130", "", "1", true});
    put(4, {"20110210", "4", "if", "00201", 0.2, 0, "Addebito", "000003", "20110130", "", "", true});
    put(5, {"20110215", "5", "co", "00201", 0, 100, "Incasso 1", "000001", "20110110", "", "", true});
    put(6, {"20110216", "6", "co", "00201", 0, 22, "Acconto 2", "000002", "20110120", "", "", true});
    put(7, {"20110217", "7", "co", "00201", 0, 0.3, "Incasso 3", "000003", "20110130", "", "", true});
    put(8, {"20110218", "8", "mg", "00201", 5, 0, "Senza partita"});
    put(9, {"20110110", "9", "fv", "00202", 50, 0, "Altro cliente", "000001", "20110110", "", "1", true});
    ASSERT_NE(0.1 + 0.2 - 0.3, 0.0);
    const AccountOpenItems items = ReadOpenItems(QStringLiteral("00201"));
    EXPECT_TRUE(items.whole);
    ASSERT_EQ(items.items.size(), 3u);
    EXPECT_EQ(items.items[1].balance, Money::fromCents(10000));
    QStringList open;
    for (const JournalListRow& row : StatementRows(items, StatementView::OpenItems))
        open += StatementListLine(row);
    EXPECT_EQ(Joined(open), Joined(QStringList{" ",
                                 "      2 20/01/2011 Fattura 2 & C.                              122,00                       00000002",
                                 "      2 20/01/2011 Acconto 2                                                  22,00         00000006"}));
    QStringList history;
    for (const JournalListRow& row : StatementRows(items, StatementView::History))
        history += row.separator ? QStringLiteral("-") : row.key.right(1);
    EXPECT_EQ(history.join(QString()), QStringLiteral("-15-26-347"));
    EXPECT_TRUE(ReadOpenItems(QStringLiteral("00301")).items.empty());
}

// An item of more lines than any limit stays one item, all its lines kept.
TEST_F(AccountCard, AnItemOfManyLinesIsKeptWhole)
{
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    VmxBeginWork();
    for (int n = 1; n <= 2500; ++n) {
        JournalLineRecord line;
        line.RegistrationDate = QStringLiteral("20110505");
        line.AccountCode = QStringLiteral("00201");
        line.DocumentDate = QStringLiteral("20110505");
        line.DocumentNumber = QStringLiteral("000009");
        line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
        (n == 1 ? line.Debit : line.Credit) = n == 1 ? 2499 : 1;
        VmxPut(journal, EightDigitKey(n), line, WriteMode::Insert);
    }
    ASSERT_EQ(VmxCommitWork(), 0);
    VmxClose(journal);
    const AccountOpenItems items = ReadOpenItems(QStringLiteral("00201"));
    ASSERT_EQ(items.items.size(), 1u);
    EXPECT_EQ(items.items[0].lines.size(), 2500u);
    EXPECT_FALSE(items.items[0].open());
}

// A read that fails before the end of the index is reported, and the items are not whole.
TEST_F(AccountCard, AFailedReadLeavesTheItemsNotWhole)
{
    for (int n = 1; n <= 400; ++n)
        put(n, {"20110110", "1", "fv", "00201", 1, 0, "Fattura", "000001", "20110110", "", "1", true});
    FaultyDisk disk;
    disk.failReads(3, SQLITE_IOERR_READ);
    const AccountOpenItems items = ReadOpenItems(QStringLiteral("00201"));
    disk.failReads(0, SQLITE_OK);
    EXPECT_FALSE(items.whole);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("Archivio: mov. contabili"))) << boxes.shown.back().text.toStdString();
}

} // namespace
