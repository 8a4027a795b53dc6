// Reading the registrations back: the view between two dates with its total, the deletion list
// with the key at the end of each line, the deletion (also of a registration another copy deleted
// meanwhile) and the numbers never given again.
#include "WithholdingBooks.h"

#include "support/ScriptedMessages.h"
#include "withholding/WithholdingRecords.h"

namespace {

class WithholdingRecordsTest : public ::testing::Test {
protected:
    WithholdingRecordsTest()
    {
        WithholdingBooks::registered(WithholdingBooks::payment("10/02/2011", "Bianchi & Figli", 100000, 20, 5000, "Fattura 7"));
        WithholdingBooks::registered(WithholdingBooks::payment("05/01/2011", "Fornitore Srl", 50000, 20));
        WithholdingBooks::registered(WithholdingBooks::payment("28/02/2011", "Agente Rossi", 123456789, 10));
        WithholdingBooks::putRecord(QStringLiteral("00000009"), QStringLiteral("20110210"), QStringLiteral("00999"), 7);  // no such account
    }
    WithholdingBooks books;
    ScriptedMessagePresenter boxes;
};

TEST_F(WithholdingRecordsTest, ViewBetweenTwoDates)
{
    const WithholdingView view = WithholdingViewRows(QStringLiteral("10/02/2011"), QStringLiteral("28/02/2011")).value();
    ASSERT_EQ(view.rows.size(), 3u);
    EXPECT_EQ(view.rows[0], (QStringList{"10/02/2011", "Bianchi & Figli", "1.000,00", "20,00", "200,00", "50,00", "850,00", "Fattura 7"}));
    EXPECT_EQ(view.rows[1][0], "10/02/2011");
    EXPECT_EQ(view.rows[1][1], "");  // the account is gone
    EXPECT_EQ(view.rows[2][4].toStdString(), "123.456,79");
    EXPECT_EQ(view.total.units(), 1236637900);  // 200 + 7 + 123.456,79
    EXPECT_TRUE(WithholdingViewRows(QStringLiteral("01/03/2011"), QStringLiteral("28/02/2011")).value().rows.empty());
    const WithholdingView january = WithholdingViewRows(QStringLiteral("01/01/2011"), QStringLiteral("05/01/2011")).value();
    ASSERT_EQ(january.rows.size(), 1u);
    EXPECT_EQ(january.total.units(), 100 * 10000);
}

TEST_F(WithholdingRecordsTest, DeletionListAndDeletion)
{
    const QStringList lines = WithholdingDeletionLines(QStringLiteral("06/01/2011")).value();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].toStdString(), (QStringLiteral("10/02/2011 Bianchi && Figli") + QString(15, u' ') + QStringLiteral("       200,00")
                                       + QString(30, u' ') + QStringLiteral("00000001")).toStdString());
    EXPECT_EQ(lines[1].size(), 92);
    EXPECT_EQ(WithholdingKeyOfLine(lines[0]), "00000001");
    EXPECT_EQ(WithholdingKeyOfLine(lines[2]), "00000003");

    EXPECT_EQ(DeleteWithholdingRegistration(QStringLiteral("00000003")), WithholdingDeletion::Deleted);
    EXPECT_EQ(DeleteWithholdingRegistration(QStringLiteral("00000003")), WithholdingDeletion::Missing);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(WithholdingDeletionLines(QStringLiteral("06/01/2011")).value().size(), 2);
    // The number of the deleted registration is never given again.
    EXPECT_EQ(WithholdingBooks::registered(WithholdingBooks::payment("01/03/2011", "Fornitore Srl", 100, 20)), 4);
}

} // namespace
