// A write that fails anywhere in a collection that settles two open items, or in an on-account
// amount, leaves every archive as it was and is reported once; the window is told that nothing
// was done.
#include "CollectionFixture.h"

#include "support/FaultyDisk.h"

#include <memory>
#include <sqlite3.h>

namespace {

// The operation runs once on good books to learn how many writes it makes, then twice over for
// each write, once per error code, with that write made to fail. It must therefore build its own
// input and keep nothing between runs. The function returns void because the ASSERT macros leave
// it with a plain return.
void failEachWrite(const std::function<bool()>& operation)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto books = [] {
        auto fresh = std::make_unique<CollectionFixture::Books>();
        CollectionFixture::putBooks();
        return fresh;
    };
    int writes = 0;
    {
        // The inner scope lets go of the counting run's books before the loop makes its own.
        const auto counted = books();
        disk.countWrites();
        ASSERT_TRUE(operation());
        writes = disk.writesCounted();
    }
    // With a count of 0 the loops below would run no case and the test would pass having checked
    // nothing.
    ASSERT_GT(writes, 10);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            const auto fresh = books();
            const QStringList before = CollectionFixture::dumps();
            // Cleared after the books are laid down, so the boxes counted below come from the
            // operation alone.
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(operation());
            // The fault is disarmed before the archives are dumped, so that neither the comparison
            // nor the next round's books can run into it.
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(CollectionFixture::dumps(), before);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(DocumentFixture::loggedReports(), 1);
        }
    }
}

class CollectionFaults : public ::testing::Test {
protected:
    TempDataDir dir;
};

TEST_F(CollectionFaults, ACollectionClosingTwoItemsPostsWholeOrNotAtAll)
{
    failEachWrite([] {
        CollectionRows rows;
        // The header amount is what the rows pay without their discounts: 600 + 100 = 700.00, or
        // 70000 cents. The discount of 10 stays outside that sum.
        rows[0] = CollectionFixture::row("12", "15/03/2011", "30/04/2011", 600, 10, "00000001");
        rows[1] = CollectionFixture::row("15", "20/03/2011", "30/04/2011", 100, 0, "00000003");
        return PostCollection(CustomerCollection(), CollectionFixture::header(Money::fromCents(70000)), rows,
                              CustomerCollectionPositions)
            .posted.has_value();
    });
}

TEST_F(CollectionFaults, AnOnAccountPaymentPostsWholeOrNotAtAll)
{
    failEachWrite([] {
        // 40.00 paid on account of an item of 100.00 leaves the residual of 60.00 passed below as
        // 6000 cents.
        const OnAccountAmount amount{CollectionFixture::header(Money::fromCents(4000), "Fornitori Riuniti Srl", "Pagamento fattura"),
                                     QStringLiteral("40,00"), QStringLiteral("123"), QStringLiteral("01/03/2011")};
        const ChosenItem chosen{CollectionFixture::supplierItems()[0], QStringLiteral("123"), QStringLiteral("01/03/2011")};
        return PostOnAccount(SupplierPayment(), amount, chosen, Money::fromCents(6000), QStringLiteral("30/04/2011"),
                             OnAccountPaymentPositions)
            .posted.has_value();
    });
}

} // namespace
