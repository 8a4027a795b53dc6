#include "accounts/ChartFixture.h"
#include "core/isam/StatusReport.h"
#include "office/labels/LabelNames.h"

namespace {

class LabelNames : public ChartFixture {
protected:
    static void put(const QString& code, const QString& name, const char* level, const QString& secondLine = {})
    {
        AccountRecord record;
        record.Name = name;
        record.NameLine2 = secondLine;
        record.Level = QLatin1String(level);
        record.Address = QStringLiteral("Via Roma 1");
        record.PostalCode = QStringLiteral("20100");
        record.Town = QStringLiteral("Milano");
        record.Province = QStringLiteral("MI");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, code, record, WriteMode::Write), 0);
    }
};

// In name order, only the type asked for; a name of 30 characters still leaves a blank before the
// address, and the code is the last five characters, also with an "&" in the line.
TEST_F(LabelNames, ListLinesInNameOrderEndingInTheCode)
{
    put(QStringLiteral("00051"), QStringLiteral("Verdi Srl"), "c");
    put(QStringLiteral("00052"), QStringLiteral("Costruzioni Rossi & Figli Srl."), "c");
    put(QStringLiteral("00053"), QStringLiteral("Azzurri Forniture"), "f");
    const QStringList lines = ReadLabelNames(QStringLiteral("c"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Costruzioni Rossi & Figli Srl. Via Roma 1") + QString(21, u' ')
                            + QStringLiteral("Milano") + QString(50, u' ') + QStringLiteral("00052"));
    EXPECT_EQ(AccountCodeOfListLine(lines[0]), QStringLiteral("00052"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Verdi Srl ")));
    EXPECT_EQ(ReadLabelNames(QStringLiteral("f")).size(), 1);

    AccountRecord longer;
    longer.Name = QString(40, u'N');
    longer.Address = QString(40, u'A');
    const QString line = LabelListLine(longer, QStringLiteral("00099"));
    EXPECT_EQ(line.mid(30, 1), QStringLiteral(" "));
    EXPECT_EQ(line.mid(31, 30), QString(30, u'A'));
    EXPECT_EQ(AccountCodeOfListLine(line), QStringLiteral("00099"));
}

// The second name line only when there is one; the texts come from the chart at print time, copies
// one after another; an account no longer there gives none.
TEST_F(LabelNames, AddressTextsFromTheChartAtPrintTime)
{
    put(QStringLiteral("00051"), QStringLiteral("Verdi Srl"), "c", QStringLiteral("Ufficio acquisti"));
    put(QStringLiteral("00052"), QStringLiteral("Rossi & C."), "c");
    EXPECT_EQ(AddressLabelText(account(QStringLiteral("00052"))), QStringLiteral("Rossi & C.\rVia Roma 1\r20100 Milano MI"));
    EXPECT_EQ(AddressLabelText(account(QStringLiteral("00051"))),
              QStringLiteral("Verdi Srl\rUfficio acquisti\rVia Roma 1\r20100 Milano MI"));

    put(QStringLiteral("00052"), QStringLiteral("Rossi & C. Snc"), "c");
    const std::vector<QString> texts =
        BuildAddressLabelTexts({QStringLiteral("00052"), QStringLiteral("00077"), QStringLiteral("00051")}, 2);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Rossi & C. Snc\r")));
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Verdi Srl\r")));
    EXPECT_EQ(LastArchiveStatus, 0);
}

// A run of more than 20,000 labels keeps every label.
TEST_F(LabelNames, ALargeRunKeepsEveryLabel)
{
    QStringList codes;
    for (int i = 0; i < 21; ++i) {
        const QString code = QStringLiteral("%1").arg(100 + i, 5, 10, QChar(u'0'));
        put(code, QStringLiteral("Cliente %1").arg(i), "c");
        codes << code;
    }
    const std::vector<QString> texts = BuildAddressLabelTexts(codes, 999);
    ASSERT_EQ(texts.size(), 20979u);
    EXPECT_TRUE(texts.back().startsWith(QStringLiteral("Cliente 20\r")));
}

} // namespace
