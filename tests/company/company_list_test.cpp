// The company list: its 380 codes and its rebuild.
#include "CompanyListFixture.h"
#include "company/CompanyCodes.h"

namespace {

// Checks the fixed set of codes, then the list that a rebuild writes from it. Order matters to
// both: the codes are sorted as text and the list is dumped in that same order, so the position of
// a line tells which code it belongs to.
TEST(CompanyCodes, ThreeHundredEightyCodesInKeyOrder)
{
    const QStringList& codes = CompanyCodes();
    ASSERT_EQ(codes.size(), 380);
    EXPECT_EQ(codes.first(), QStringLiteral("AB"));
    EXPECT_EQ(codes.last(), QStringLiteral("ZZ"));
    // No code ends in A, so AZ is followed by BB and not by BA.
    EXPECT_EQ(codes.at(codes.indexOf(QStringLiteral("AZ")) + 1), QStringLiteral("BB"));
    EXPECT_TRUE(codes.contains(QStringLiteral("AO")));
    EXPECT_TRUE(codes.contains(QStringLiteral("AV")));
    for (const QString& code : codes) {
        EXPECT_FALSE(code.startsWith(u'O') || code.startsWith(u'V') || code.endsWith(u'A')) << code.toStdString();
    }
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(sorted, codes);  // key order is the codes' order
}

using CompanyListRebuild = CompanyListFixture;

TEST_F(CompanyListRebuild, WritesTheTwoTestCompaniesAndFreesEveryOtherCode)
{
    putCompany(QStringLiteral("AD"), QStringLiteral("Rossi srl"), 1, 1, QStringLiteral("hash"));
    RebuildCompanyList();  // closes the open list first

    const QStringList lines = dumped(QStringLiteral("dataz"));
    ASSERT_EQ(lines.size(), 380);
    EXPECT_EQ(lines.at(0), QStringLiteral("AB | Azienda di prova |  |  |  | 1 | 1 | "));
    EXPECT_EQ(lines.at(1), QStringLiteral("AC | Azienda AAAAAAAAA |  |  |  | 1 | 1 | "));
    EXPECT_EQ(lines.at(2), QStringLiteral("AD |  |  |  |  | 0 | 0 | "));
    EXPECT_EQ(lines.last(), QStringLiteral("ZZ |  |  |  |  | 0 | 0 | "));
    EXPECT_EQ(CompanyArchive.Handle, 0);  // the run-wide handle stays closed
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
