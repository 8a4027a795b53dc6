// Customer credit notes posted, revised and removed: the mirror of a sales invoice, naming the
// invoice it credits, with negated register lines and one negative open item due at sight.
#include "DocumentFixture.h"

#include "documents/CreditNotePositions.h"

namespace {

class CreditNotePostings : public DocumentFixture {
protected:
    static constexpr const DocumentPositions& Revision = RevisedCustomerCreditNotePositions;

    // Two rows at 22 % on "Vendita merci" and one at 10 % on "Prestazioni di servizi".
    static DocumentRows twoCodes()
    {
        DocumentRows rows;
        rows[0] = {QStringLiteral("Vendita merci"), euros(100), QStringLiteral("01"), euros(22)};
        rows[1] = {QStringLiteral("Prestazioni di servizi"), euros(50), QStringLiteral("02"), euros(5)};
        rows[2] = {QStringLiteral("Vendita merci"), euros(10), QStringLiteral("01"), euros(2.2)};
        return rows;
    }
};

TEST_F(CreditNotePostings, ACreditNotePostsTheMirrorOfAnInvoice)
{
    ASSERT_TRUE(PostDocument(creditNoteDraft(twoCodes()), CustomerCreditNotePositions));
    EXPECT_TRUE(boxes.shown.empty());
    const QString same = QStringLiteral(" | 1 | Nota credito | ");
    const QString tail = QStringLiteral(" | 20110315000012 | cv | 1 | 0 | ");
    EXPECT_EQ(records(ArchiveDefs::JournalArchive),
              (QStringList{"00000001 | 20110315 | 000012 | 20110315 |  | 00100 | 0 | 189.2" + same + "0010020100110000007 | 0010020110315" + tail,
                           "00000002 | 20110315 | 000012 | 20110315 |  | 00101 | 110 | 0" + same + "0010120110315000012 | 0010120110315" + tail,
                           "00000003 | 20110315 | 000012 | 20110315 |  | 00102 | 50 | 0" + same + "0010220110315000012 | 0010220110315" + tail,
                           "00000004 | 20110315 | 000012 | 20110315 |  | 00012 | 29.2 | 0" + same + "0001220110315000012 | 0001220110315" + tail}));
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister),
              (QStringList{" 1 | 03 | 00012 | 15/03/2011 | 00100 | -110 | 01 |  22 | -24.2 | 1 | 100012 | 15/03/20112010",
                           " 2 | 03 | 00012 | 15/03/2011 | 00100 | -50 | 02 |  10 | -5 | 1 | 100012 | 15/03/20112010"}));
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive).size(), 3);
    // One open item of minus the total, due on the document date, in the direct remittances.
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule),
              QStringList{"00000001 | 100012 | 20110315 | 00100 | -189.2 | 20110315 |  | 0010020110315 |  |  |  |  | 0 | 0"});
    const std::pair<const char*, std::pair<double, double>> balances[] = {
        {"00100", {0, 189.2}}, {"00005", {0, 189.2}}, {"00101", {110, 0}}, {"00102", {50, 0}},
        {"00009", {160, 0}},   {"00012", {29.2, 0}},  {"00002", {29.2, 0}}};
    for (const auto& [code, amounts] : balances)
        EXPECT_EQ(progressives(code), std::pair(euros(amounts.first), euros(amounts.second))) << code;
}

// The revision reads the credit note back as it was typed, the credited invoice included, and
// replaces it under new numbers; its own number is no duplicate, another document's is.
TEST_F(CreditNotePostings, ARevisionReadsBackReplacesAndRemoves)
{
    ASSERT_TRUE(PostDocument(draft(threeRows(), "Rossi Spa", "13"), SalesInvoicePositions));
    ASSERT_TRUE(PostDocument(creditNoteDraft(twoCodes()), CustomerCreditNotePositions));
    auto loaded = LoadDocument(QStringLiteral("5"), CustomerCreditNoteKind, Revision);
    ASSERT_TRUE(loaded);
    DocumentHeader expected = creditNoteDraft(twoCodes()).header;
    EXPECT_EQ(loaded->header, expected);
    EXPECT_EQ(loaded->rows, twoCodes());

    const QStringList before = dumps();
    EXPECT_FALSE(ReplaceDocument(*loaded, creditNoteDraft(twoCodes(), "Società Forlì", "13"), Revision));
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Fattura già registrata"));

    const auto replaced = ReplaceDocument(*loaded, creditNoteDraft(twoCodes()), Revision);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->entryNumber, QStringLiteral("9"));
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister).size(), 4);
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule).size(), 1);

    loaded = LoadDocument(replaced->entryNumber, CustomerCreditNoteKind, Revision);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(RemoveDocument(*loaded, Revision));
    EXPECT_EQ(records(ArchiveDefs::JournalArchive).size(), 4);
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister).size(), 2);
    EXPECT_TRUE(records(ArchiveDefs::CustomerRemittanceSchedule).isEmpty());
    EXPECT_EQ(progressives("00012"), std::pair(Money(), euros(350)));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
