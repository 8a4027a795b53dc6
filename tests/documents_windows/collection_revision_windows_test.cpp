// The revision of a collection used through its controls: the entry shown as it was posted, a
// row's invoice date kept when its field is gone through, and the entry left as it was by a close
// without confirming.
#include "DocumentWindowFixture.h"

#include "core/RunValues.h"
#include "documents/CollectionPositions.h"
#include "documents/CollectionPosting.h"
#include "documents/windows/CollectionRevisionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"

namespace {

class CollectionRevisionWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ASSERT_TRUE(PutChartEntry({.code = "00106", .name = "Cassa", .level = "s", .mastro = "00003", .conto = "00009"}));
        CollectionRows rows;
        rows[0] = {QStringLiteral("21"), QStringLiteral("01/03/") + year(), {}, QStringLiteral("300,00"), {}, Money::fromCents(30000), {}, {}};
        const CollectionHeader header{QStringLiteral("10/04/") + year(), QStringLiteral("7"), QStringLiteral("10/04/") + year(),
                                      QStringLiteral("Incasso fattura"), QStringLiteral("Società Forlì"), QStringLiteral("Cassa"),
                                      Money::fromCents(30000)};
        ASSERT_TRUE(PostCollection(CustomerCollection(), header, rows, CustomerCollectionPositions).posted);
    }
};

TEST_F(CollectionRevisionWindows, GoingThroughTheRowsKeepsTheEntryAsItWas)
{
    const QStringList journal = dump("mc");
    SelectedEntryNumber = QStringLiteral("1");
    messages.shown.clear();
    auto* window = show(new CollectionRevisionWindow(CustomerCollectionRevisionWindow()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Lo scadenzario non viene aggiornato"));
    EXPECT_EQ(messages.shown[0].style, 64);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Revisione incasso fattura"));
    EXPECT_EQ(text(window, QStringLiteral("text5")), QStringLiteral("Società Forlì"));
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("300,00"));

    // Entered and left, the invoice date shown stays; an empty row date is emptied again.
    QTest::mouseClick(find<MaskedEdit>(window, QStringLiteral("dfatt(0)")), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(text(window, QStringLiteral("dfatt(0)")), QStringLiteral("01/03/") + year());
    QTest::mouseClick(find<MaskedEdit>(window, QStringLiteral("dfatt(1)")), Qt::LeftButton);
    EXPECT_EQ(text(window, QStringLiteral("dfatt(1)")), QStringLiteral("__/__/") + year());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(text(window, QStringLiteral("dfatt(1)")), QString());

    window->close();
    EXPECT_EQ(dump("mc"), journal);
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
