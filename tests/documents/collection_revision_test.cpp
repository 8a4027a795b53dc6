// The revision of collections and payments: an entry read back into the window's rows, the
// revision's checks, and the entry replaced or removed whole while the due dates stay as they are.
#include "CollectionFixture.h"

#include "documents/CollectionRevision.h"
#include "journal/JournalPosting.h"

namespace {

class CollectionRevision : public CollectionFixture {
protected:
    static constexpr const JournalPostingPositions& Revision = CustomerCollectionRevisionPositions.journal;

    // The journal's lines without their keys and entry numbers.
    static QStringList journalLines()
    {
        QStringList lines;
        for (const QString& record : DocumentFixture::records(ArchiveDefs::JournalArchive)) {
            QStringList m = record.split(QStringLiteral(" | "));
            m[0].clear();
            m[8].clear();
            lines << m.join(u'|');
        }
        return lines;
    }
    static QString entryOfFirstLine() { return DocumentFixture::records(ArchiveDefs::JournalArchive).value(0).split(QStringLiteral(" | ")).value(8); }
    // The shown rows as "number date amount discount", up to the last with an amount text.
    static QStringList shownRows(const CollectionRows& rows)
    {
        QStringList shown;
        for (const CollectionRow& row : rows) {
            if (!row.amountText.isEmpty() || !row.invoiceNumber.isEmpty())
                shown << QStringList{row.invoiceNumber, row.invoiceDate, row.amountText, row.discountText,
                                     QString::number(row.amount.cents()), QString::number(row.discount.cents())}
                             .join(u' ');
        }
        return shown;
    }
};

// A collection, a payment and an on-account collection read back as their windows typed them: the
// header from the first line, the party from the second, the rows from the typed rows; a later row
// without an invoice number, which the typed rows read back leave out, makes the rows come from the
// party's lines instead, so that none of its amounts is missing. Confirmed unchanged, each comes
// back with the same lines under new numbers, balances and due dates as they were; removed, the
// books are as before it.
TEST_F(CollectionRevision, EntriesLoadAsTypedAndComeBackUnchanged)
{
    struct Case {
        const char* name;
        bool payment;
        CollectionHeader header;
        std::vector<CollectionRow> rows;
        QStringList shown;
    };
    const std::vector<Case> cases{
        {"a collection with a discount, a surplus and a row without invoice",
         false,
         header(euros(228)),
         {row("12", "15/03/2011", "30/04/2011", 98, 2), row("15", "20/03/2011", "30/04/2011", 100, -3.5), row("", "", "", 30)},
         {"12 15/03/2011 98,00 2,00 9800 200", "15 20/03/2011 100,00 -3,50 10000 -350", "  30,00  3000 0"}},
        {"a payment to an agent",
         true,
         header(euros(80), "Agente Nord", "Pagamento fattura"),
         {row("77", "06/03/2011", "06/04/2011", 80, 1)},
         {"77 06/03/2011 80,00 1,00 8000 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Books fresh;
        putBooks();
        const QStringList openingBalances = DocumentFixture::records(ArchiveDefs::AccountArchive);
        CollectionRows rows;
        std::copy(c.rows.begin(), c.rows.end(), rows.begin());
        const CollectionKind& kind = c.payment ? SupplierPayment() : CustomerCollection();
        ASSERT_TRUE(PostCollection(kind, c.header, rows, c.payment ? SupplierPaymentPositions : CustomerCollectionPositions).posted);
        const QStringList lines = journalLines();
        const QStringList items = DocumentFixture::records(c.payment ? ArchiveDefs::SupplierSchedule : ArchiveDefs::CustomerRemittanceSchedule);
        const QStringList balances = DocumentFixture::records(ArchiveDefs::AccountArchive);

        auto shown = LoadCollection(kind, QStringLiteral("1"), Revision);
        ASSERT_TRUE(shown);
        CollectionHeader expected = c.header;
        EXPECT_EQ(shown->header.registrationDate, expected.registrationDate);
        EXPECT_EQ(shown->header.documentNumber, expected.documentNumber);
        EXPECT_EQ(shown->header.description, expected.description);
        EXPECT_EQ(shown->header.partyName, expected.partyName);
        EXPECT_EQ(shown->header.counterAccount, expected.counterAccount);
        EXPECT_EQ(shown->header.amount, expected.amount);
        EXPECT_EQ(shownRows(shown->rows), c.shown);

        // Unchanged, as typed then: the row without invoice came back only through its amount.
        ASSERT_TRUE(ReviseCollection(kind, *shown, c.header, rows, Revision));
        EXPECT_EQ(journalLines(), lines);
        EXPECT_NE(entryOfFirstLine(), QStringLiteral("1"));
        EXPECT_EQ(DocumentFixture::records(ArchiveDefs::AccountArchive), balances);
        EXPECT_EQ(DocumentFixture::records(c.payment ? ArchiveDefs::SupplierSchedule : ArchiveDefs::CustomerRemittanceSchedule), items);

        shown = LoadCollection(kind, entryOfFirstLine(), Revision);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(RemoveJournalEntry(shown->loaded, Revision));
        EXPECT_TRUE(DocumentFixture::records(ArchiveDefs::JournalArchive).isEmpty());
        // The balances as before the collection; the items it settled stay settled.
        EXPECT_EQ(DocumentFixture::records(ArchiveDefs::AccountArchive), openingBalances);
        EXPECT_EQ(DocumentFixture::records(c.payment ? ArchiveDefs::SupplierSchedule : ArchiveDefs::CustomerRemittanceSchedule), items);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// An on-account collection opens as a collection of one row with no discount; a negative row
// amount, once revised, goes on the other side so the entry still balances.
TEST_F(CollectionRevision, AnOnAccountEntryIsOneRowAndANegativeRowStaysBalanced)
{
    const OnAccountAmount amount{header(euros(40)), QStringLiteral("40,00"), QStringLiteral("12"), QStringLiteral("15/03/2011")};
    const ChosenItem chosen{customerItem("00000001"), QStringLiteral("12"), QStringLiteral("15/03/2011")};
    ASSERT_TRUE(PostOnAccount(CustomerCollection(), amount, chosen, euros(570), QStringLiteral("30/05/2011"), OnAccountCollectionPositions)
                    .posted);
    auto shown = LoadCollection(CustomerCollection(), QStringLiteral("1"), Revision);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownRows(shown->rows), QStringList{QStringLiteral("12 15/03/2011 40,00  4000 0")});
    EXPECT_EQ(shown->header.partyName, QStringLiteral("Società Forlì"));

    CollectionRows rows = shown->rows;
    rows[1] = row("3", "10/01/2011", "", -50);
    CollectionHeader h = shown->header;
    h.amount = euros(-10);
    ASSERT_FALSE(CheckCollectionRevision({}, h, rows));
    ASSERT_TRUE(ReviseCollection(CustomerCollection(), *shown, h, rows, Revision));
    double debit = 0, credit = 0;
    for (const QString& record : DocumentFixture::records(ArchiveDefs::JournalArchive)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        debit += m[6].toDouble();
        credit += m[7].toDouble();
        EXPECT_EQ(m[14], QString());  // no register on a collection
    }
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(debit, 50);
}

// The checks in their order, each with its message; the balance check shows the difference as a
// plain number and accepts what equals to the cent.
TEST_F(CollectionRevision, TheChecksRefuseInTheirOrder)
{
    CollectionChecks checks;
    checks.partyMissing = QStringLiteral("NON E' STATO INSERITO IL CLIENTE");
    checks.amountMissing = QStringLiteral("NON E' STATO INSERITO L'IMPORTO INCASSATO");
    struct Case {
        const char* name;
        CollectionHeader header;
        std::vector<CollectionRow> rows;
        const char* message;
        const char* title;
        CollectionFault fault;
    };
    const auto without = [](CollectionHeader h, QString CollectionHeader::*member) {
        h.*member = QString();
        return h;
    };
    const std::vector<Case> cases{
        {"no party", without(header(euros(100)), &CollectionHeader::partyName), {row("12", "", "", 0, 5)},
         "NON E' STATO INSERITO IL CLIENTE", "Errore", {CollectionField::Party}},
        {"no amount", header(Money()), {row("12", "", "", 100)}, "NON E' STATO INSERITO L'IMPORTO INCASSATO", "Errore", {}},
        {"no counter-account", without(header(euros(100)), &CollectionHeader::counterAccount), {row("12", "", "", 100)},
         "NON E' STATA INSERITA LA CONTROPARTITA", "Errore", {CollectionField::CounterAccount}},
        {"a discount without amount", header(euros(100)), {row("12", "", "", 100), row("15", "", "", 0, 5)},
         "E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO", "Errore", {CollectionField::RowAmount, 1}},
        {"half a euro apart", header(euros(100)), {row("12", "", "", 99.5)}, " 0.5", "SBILANCIO", {}},
        {"a cent apart", header(euros(100)), {row("12", "", "", 100.01)}, " 0.01", "SBILANCIO", {}},
        {"ten euros apart", header(euros(110.25)), {row("12", "", "", 100.25)}, " 10", "SBILANCIO", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        CollectionRows rows;
        std::copy(c.rows.begin(), c.rows.end(), rows.begin());
        const auto fault = CheckCollectionRevision(checks, c.header, rows);
        ASSERT_TRUE(fault);
        EXPECT_EQ(*fault, c.fault);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.shown[0].style, 48);
    }
    // The registration date before the document date is no fault here.
    CollectionHeader early = header(euros(100));
    early.documentDate = QStringLiteral("20/04/2011");
    CollectionRows rows;
    rows[0] = row("12", "", "", 100);
    boxes.shown.clear();
    EXPECT_FALSE(CheckCollectionRevision(checks, early, rows));
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
