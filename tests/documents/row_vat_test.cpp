// The VAT a row's code proposes when its field is left.
#include "DocumentFixture.h"

#include "documents/RowVat.h"

namespace {

using DocumentRowVat = DocumentFixture;

TEST_F(DocumentRowVat, TheRateGivesTheVatHalfAwayFromZeroToTheCent)
{
    struct Case {
        const char* code;
        qint64 taxable;
        qint64 vat;
    };
    const Case cases[] = {
        {"03", 10000, 2100},  // 100,00 at 21 %
        {"03", 5, 1},         // 0,05 at 21 %: 0,0105
        {"01", 1005, 221},    // 10,05 at 22 %: 2,211
        {"01", 475, 105},     // 4,75 at 22 %: 1,045, in every window
        {"02", 225, 23},      // 2,25 at 10 %: 0,225
        {"02", -225, -23},    // -2,25 at 10 %: a negative half cent goes away from zero too
        {"02", 1025, 103},    // 10,25 at 10 %
        {"02", 2, 0},         // 0,02 at 10 %
        {"04", 99, 0},        // 0,99 at 0,5 %: 0,00495
        {"04", 100, 1},       // 1,00 at 0,5 %: 0,005
        {"01", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " on " + std::to_string(c.taxable));
        EXPECT_EQ(ProposeRowVat(QLatin1String(c.code), Money::fromCents(c.taxable), false),
                  (RowVat{RowVat::Amount, Money::fromCents(c.vat), {}}));
    }
}

TEST_F(DocumentRowVat, CodesWithoutRateOrNotTakenSayWhy)
{
    const Money taxable = Money::fromCents(10000);
    EXPECT_EQ(ProposeRowVat(QString(), taxable, false), RowVat{});
    EXPECT_EQ(ProposeRowVat(QStringLiteral("05"), taxable, false),
              (RowVat{RowVat::Exempt, {}, QStringLiteral("Esente art. 10 D.P.R. 633/72")}));
    // Codes are matched as typed: "1" is not "01".
    for (const char* missing : {"1", "99", "01 "})
        EXPECT_EQ(ProposeRowVat(QLatin1String(missing), taxable, false).outcome, RowVat::Refused) << missing;
    // A non-deductible code is for purchases.
    EXPECT_EQ(ProposeRowVat(QStringLiteral("10"), taxable, false).outcome, RowVat::Refused);
    EXPECT_EQ(ProposeRowVat(QStringLiteral("10"), taxable, true), (RowVat{RowVat::Amount, Money::fromCents(2200), {}}));
}

} // namespace
