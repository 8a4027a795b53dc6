// The takings windows, used through their controls.
#include "DocumentWindowFixture.h"

#include "core/entry/PrintedPeriodWarnings.h"
#include "documents/windows/mcco.h"
#include "support/ChosenCompany.h"
#include "support/FocusSteps.h"

namespace {

class TakingsWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ASSERT_TRUE(PutChartEntry({.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"}));
    }
    static void enter(QWidget* window, const char* name)
    {
        QTest::mouseClick(find<QWidget>(window, QLatin1String(name)), Qt::LeftButton);
    }
    static void leaveAgain(QWidget* window, const QString& name)
    {
        QTest::mouseClick(find<QWidget>(window, name), Qt::LeftButton);
        LeaveByTab(find<QWidget>(window, name));
    }
    void typeRegistrationDate(QWidget* window) { type(window, QStringLiteral("text1"), QStringLiteral("1503") + year()); }
};

// With "Scorporo Iva " ticked the amount typed includes its VAT: leaving the code takes the VAT
// out of it, and leaving the code again starts from the amount typed, not from the net; the
// total stays the amount typed. A new amount typed is the one the VAT comes out of.
TEST_F(TakingsWindows, LeavingTheVatCodeAgainExtractsFromTheAmountTyped)
{
    auto* window = show(new mcco);
    EXPECT_TRUE(find<QCheckBox>(window, QStringLiteral("Check1"))->isChecked());
    typeRegistrationDate(window);
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("122"), QStringLiteral("01"));
    EXPECT_EQ(text(window, QStringLiteral("imponibile(0)")), QStringLiteral("100,00"));
    EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QStringLiteral("22,00"));
    for (int again = 0; again < 2; ++again) {
        leaveAgain(window, QStringLiteral("codiva(0)"));
        EXPECT_EQ(text(window, QStringLiteral("imponibile(0)")), QStringLiteral("100,00"));
        EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QStringLiteral("22,00"));
        EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("122,00"));
    }
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("50"), QStringLiteral("01"));
    EXPECT_EQ(text(window, QStringLiteral("imponibile(0)")), QStringLiteral("40,98"));
    EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QStringLiteral("9,02"));
    // Cleared, the box adds the VAT to the amount typed.
    QTest::mouseClick(find<QCheckBox>(window, QStringLiteral("Check1")), Qt::LeftButton);
    typeRow(window, 1, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("02"));
    EXPECT_EQ(text(window, QStringLiteral("imponibile(1)")), QStringLiteral("100,00"));
    EXPECT_EQ(text(window, QStringLiteral("importoiva(1)")), QStringLiteral("10,00"));
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("160,00"));
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

// The number proposed from its register's counter each time the field is entered; leaving it on
// a number the register holds is refused, the same number in another register passes. After a
// posting the next takings find the account and the first row of the last ones when their
// registration date is left.
TEST_F(TakingsWindows, TheNumberIsProposedAndTheDefaultsFillTheNextTakings)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("co3"), 41));
    auto* window = show(new mcco);
    typeRegistrationDate(window);
    type(window, QStringLiteral("Text7"), QStringLiteral("3"));
    enter(window, "text2");
    EXPECT_EQ(text(window, QStringLiteral("text2")), QStringLiteral("42"));
    EXPECT_EQ(RegisterCounterKey, QStringLiteral("co3"));

    type(window, QStringLiteral("Text7"), QStringLiteral("1"));
    enter(window, "text2");
    EXPECT_EQ(text(window, QStringLiteral("text2")), QStringLiteral("1"));
    LeaveByTab(find<QWidget>(window, QStringLiteral("text2")));
    type(window, QStringLiteral("text5"), QStringLiteral("Cassa Forlì"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("110"), QStringLiteral("02"));
    click(window, "command1");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(ChosenCompany::counterValue("co1"), 1);
    EXPECT_EQ(text(window, QStringLiteral("text5")), QString());
    EXPECT_EQ(text(window, QStringLiteral("controp(0)")), QString());

    type(window, QStringLiteral("text2"), QStringLiteral("1"));
    LeaveByTab(find<QWidget>(window, QStringLiteral("text2")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Documento già registrato"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_TRUE(find<QWidget>(window, QStringLiteral("text2"))->hasFocus());
    type(window, QStringLiteral("text2"), QStringLiteral("5"));
    type(window, QStringLiteral("Text7"), QStringLiteral("2"));
    type(window, QStringLiteral("text2"), QStringLiteral("1"));
    LeaveByTab(find<QWidget>(window, QStringLiteral("text2")));
    EXPECT_EQ(messages.shown.size(), 1u);

    type(window, QStringLiteral("controp(0)"), QStringLiteral("Prestazioni di servizi"));
    typeRegistrationDate(window);
    LeaveByTab(find<QWidget>(window, QStringLiteral("text1")));
    EXPECT_EQ(text(window, QStringLiteral("text5")), QStringLiteral("Cassa Forlì"));
    EXPECT_EQ(text(window, QStringLiteral("controp(0)")), QStringLiteral("Vendita merci"));
    EXPECT_EQ(text(window, QStringLiteral("codiva(0)")), QStringLiteral("02"));
    window->close();
}

// The takings register goes by the document date: takings registered in April for the last of
// March, a month settled for good, are refused asking for another document date, with what was
// typed kept and nothing written; an April date posts them.
TEST_F(TakingsWindows, TakingsOfAMonthSettledForGoodAskForAnotherDocumentDate)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("03")));
    auto* window = show(new mcco);
    type(window, QStringLiteral("text1"), QStringLiteral("0204") + year());
    type(window, QStringLiteral("text2"), QStringLiteral("1"));
    type(window, QStringLiteral("text3"), QStringLiteral("3103") + year());
    type(window, QStringLiteral("text5"), QStringLiteral("Cassa Forlì"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("110"), QStringLiteral("02"));
    const QStringList journal = dump("mc");
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" è chiuso. Inserire una data del documento in un periodo aperto.")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(text(window, QStringLiteral("text3")), QStringLiteral("31/03/") + year());
    EXPECT_EQ(text(window, QStringLiteral("imponibile(0)")), QStringLiteral("100,00"));
    EXPECT_EQ(dump("mc"), journal);

    type(window, QStringLiteral("text3"), QStringLiteral("0104") + year());
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ChosenCompany::counterValue("co1"), 1);
    window->close();
}

} // namespace
