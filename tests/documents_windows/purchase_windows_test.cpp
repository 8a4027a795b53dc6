// The purchase invoice and supplier credit note windows, used through their controls.
#include "DocumentWindowFixture.h"

#include "core/entry/PrintedPeriodWarnings.h"
#include "documents/windows/MCFA.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcca2.h"
#include "support/ChosenCompany.h"
#include "support/FocusSteps.h"

#include <QComboBox>

#include <map>

namespace {

class PurchaseWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00201", .name = "Acquisto merci", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00202", .name = "Società Forlì Forniture", .level = "f", .paymentTerms = "Rimessa diretta 30/60 gg f.m."},
                 // The test company's chart keeps "00007" free, as installed; agents hang from it.
                 {.code = "00007", .name = "Agenti", .level = "cc", .mastro = "00002", .conto = "00007"},
                 {.code = "00203", .name = "Agente Neri", .level = "ag"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }
    static void enter(QWidget* window, const char* name)
    {
        QTest::mouseClick(find<QWidget>(window, QLatin1String(name)), Qt::LeftButton);
    }
    // The registration date, typed first as the window opens on it.
    void typeRegistrationDate(QWidget* window) { type(window, QStringLiteral("text1"), QStringLiteral("1503") + year()); }
    // An invoice of one row on "Acquisto merci" at 22 %, the protocol proposed.
    void typeInvoice(QWidget* window, const QString& supplier = QStringLiteral("Società Forlì Forniture"),
                     const QString& number = QStringLiteral("77"))
    {
        enter(window, "text7");
        type(window, QStringLiteral("text2"), number);
        type(window, QStringLiteral("text5"), supplier);
        typeRow(window, 0, QStringLiteral("Acquisto merci"), QStringLiteral("1000"), QStringLiteral("01"));
    }
};

// The protocol field proposes the number after its register's counter each time it is entered,
// whatever was typed in it, and names the register's counter for the printed-register warning;
// leaving it on a protocol the register holds is refused.
TEST_F(PurchaseWindows, TheProtocolIsProposedFromItsRegisterAndRefusedWhenRegistered)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("prot3"), 41));
    auto* window = show(new MCFA);
    typeRegistrationDate(window);
    type(window, QStringLiteral("Text8"), QStringLiteral("3"));
    enter(window, "text7");
    EXPECT_EQ(text(window, QStringLiteral("text7")), QStringLiteral("42"));
    EXPECT_EQ(RegisterCounterKey, QStringLiteral("prot3"));
    type(window, QStringLiteral("text7"), QStringLiteral("40"));
    enter(window, "text2");
    enter(window, "text7");
    EXPECT_EQ(text(window, QStringLiteral("text7")), QStringLiteral("42"));

    type(window, QStringLiteral("Text8"), QStringLiteral("1"));
    typeInvoice(window);
    click(window, "command1");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(ChosenCompany::counterValue("prot1"), 1);
    type(window, QStringLiteral("text7"), QStringLiteral("1"));
    LeaveByTab(find<QWidget>(window, QStringLiteral("text7")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Protocollo già registrato"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_TRUE(find<QWidget>(window, QStringLiteral("text7"))->hasFocus());
    window->close();
}

// Leaving the supplier chooses its payment terms; "Aggiorna scheda" stores another choice on its
// card, re-read under its lock, so that balances posted meanwhile by another copy stay.
TEST_F(PurchaseWindows, TheTermsChosenAreStoredOnTheSupplierCardKeepingItsBalances)
{
    auto* window = show(new MCFA);
    typeRegistrationDate(window);
    type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì Forniture"));
    LeaveByTab(find<QWidget>(window, QStringLiteral("text5")));
    auto* terms = find<QComboBox>(window, QStringLiteral("Combo1"));
    EXPECT_EQ(terms->currentText(), QStringLiteral("Rimessa diretta 30/60 gg f.m."));
    ASSERT_TRUE(PutChartEntry({.code = "00202", .name = "Società Forlì Forniture", .level = "f", .debit = 10, .credit = 250,
                               .paymentTerms = "Rimessa diretta 30/60 gg f.m."}));
    terms->setCurrentIndex(terms->findText(QStringLiteral("Ri.Ba. 30 gg f.m.")));
    click(window, "Command5");
    const QStringList chart = dump("pc");
    const auto supplier = std::find_if(chart.begin(), chart.end(), [](const QString& line) { return line.startsWith(QStringLiteral("00202 |")); });
    ASSERT_NE(supplier, chart.end());
    const QStringList members = supplier->split(QStringLiteral(" | "));
    EXPECT_EQ(members[10], QStringLiteral("10"));
    EXPECT_EQ(members[11], QStringLiteral("250"));
    EXPECT_EQ(members[23], QStringLiteral("Ri.Ba. 30 gg f.m."));
    window->close();
}

// "Aggiorna scheda" with no supplier typed has no card to update: it says so once, the focus goes
// to the supplier, and no card changes.
TEST_F(PurchaseWindows, UpdatingTheCardWithNoSupplierSaysSo)
{
    auto* window = show(new MCFA);
    typeRegistrationDate(window);
    auto* terms = find<QComboBox>(window, QStringLiteral("Combo1"));
    terms->setCurrentIndex(terms->findText(QStringLiteral("Ri.Ba. 30 gg f.m.")));
    const QStringList chart = dump("pc");
    messages.shown.clear();
    click(window, "Command5");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("NON E' STATO INSERITO IL FORNITORE"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text5"));
    EXPECT_EQ(dump("pc"), chart);
    window->close();
}

// Terms chosen over the card's, then a wrong document date refused by a click into the supplier
// and corrected: "Aggiorna scheda" stores the terms chosen, and the due dates written are theirs.
TEST_F(PurchaseWindows, TermsChosenOverTheCardsStayThroughARefusedMove)
{
    auto* window = show(new MCFA);
    typeRegistrationDate(window);
    typeInvoice(window, QStringLiteral("Società Forlì Forniture"), QStringLiteral("90"));
    auto* terms = find<QComboBox>(window, QStringLiteral("Combo1"));
    ASSERT_EQ(terms->currentText(), QStringLiteral("Rimessa diretta 30/60 gg f.m."));
    terms->setCurrentIndex(terms->findText(QStringLiteral("Ri.Ba. 30 gg f.m.")));
    typeDate(window, QStringLiteral("text3"), QStringLiteral("3213"));
    messages.beeps = 0;
    QTest::mouseClick(find<QWidget>(window, QStringLiteral("text5")), Qt::LeftButton);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text3"));
    typeDate(window, QStringLiteral("text3"), QStringLiteral("1003"));

    click(window, "Command5");
    EXPECT_EQ(terms->currentText(), QStringLiteral("Ri.Ba. 30 gg f.m."));
    const QStringList chart = dump("pc");
    const auto supplier = std::find_if(chart.begin(), chart.end(), [](const QString& line) { return line.startsWith(QStringLiteral("00202 |")); });
    ASSERT_NE(supplier, chart.end());
    EXPECT_EQ(supplier->split(QStringLiteral(" | ")).value(23), QStringLiteral("Ri.Ba. 30 gg f.m."));

    const qsizetype before = dump("sf").size();
    messages.shown.clear();
    click(window, "command1");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    QStringList kinds;
    for (const QString& line : dump("sf").mid(before))
        kinds << line.split(QStringLiteral(" | ")).value(8);
    EXPECT_EQ(kinds, QStringList{QStringLiteral("rb")});
    window->close();
}

// The invoice's due dates follow the terms chosen in "Pagamento:", whatever the supplier's card
// holds; the card only proposes its terms when the supplier is left, and no choice writes none.
TEST_F(PurchaseWindows, TheDueDatesFollowTheTermsChosenForTheInvoice)
{
    ASSERT_TRUE(PutChartEntry({.code = "00204", .name = "Verdi Forniture", .level = "f"}));
    struct Case {
        const char* supplier;
        const char* chosen;  // empty: the choice cleared after the supplier was left
        QStringList kinds;   // member 8 of each due date written
    };
    const Case cases[] = {
        {"Verdi Forniture", "Ri.Ba. 30 gg f.m.", {QStringLiteral("rb")}},
        {"Società Forlì Forniture", "Ri.Ba. 30 gg f.m.", {QStringLiteral("rb")}},
        {"Società Forlì Forniture", "Rimessa diretta 30/60 gg f.m.", {QStringLiteral("rd"), QStringLiteral("rd")}},
        {"Società Forlì Forniture", "", {}},
    };
    int number = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.supplier) + " / " + c.chosen);
        const qsizetype before = dump("sf").size();
        auto* window = show(new MCFA);
        typeRegistrationDate(window);
        typeInvoice(window, QString::fromUtf8(c.supplier), QString::number(++number));
        auto* terms = find<QComboBox>(window, QStringLiteral("Combo1"));
        terms->setCurrentIndex(terms->findText(QString::fromUtf8(c.chosen)));
        click(window, "command1");
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        QStringList kinds;
        for (const QString& line : dump("sf").mid(before))
            kinds << line.split(QStringLiteral(" | ")).value(8);
        EXPECT_EQ(kinds, c.kinds);
        window->close();
    }
}

// A credit note names the invoice it credits; without its number or date it is refused there,
// and while it is open the purchase invoice window cannot be opened.
TEST_F(PurchaseWindows, ACreditNoteNeedsTheInvoiceItCredits)
{
    auto* window = show(new mcca);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione nota credito fornitore"));
    EXPECT_EQ(text(window, QStringLiteral("Text10")), QStringLiteral("1"));
    EXPECT_EQ(text(window, QStringLiteral("text4")), QStringLiteral("Nota credito"));
    typeRegistrationDate(window);
    typeInvoice(window, QStringLiteral("Agente Neri"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)"));
    EXPECT_TRUE(find<QWidget>(window, QStringLiteral("text8"))->hasFocus());
    type(window, QStringLiteral("text8"), QStringLiteral("77"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"));
    EXPECT_TRUE(find<QWidget>(window, QStringLiteral("text9"))->hasFocus());
    typeDate(window, QStringLiteral("text9"), QStringLiteral("1003"));
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), 2u);
    const QStringList journal = dump("mc");
    ASSERT_EQ(journal.size(), 4);
    EXPECT_TRUE(journal[1].contains(QStringLiteral("| 00203 | 1220 | 0 | 1 | Nota credito | 00203") + year() + QStringLiteral("0310000077 |")))
        << journal[1].toStdString();
    // The agent's conto takes the line as the agent does.
    AccountRecord agents;
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00007"), indexKey, primaryKey, agents), 0);
    EXPECT_EQ(agents.ProgressiveDebit, 1220);
    window->close();
}

// The supplier credit note and its revision go from the supplier to the invoice credited, its
// number then its date, and on to the rows; Shift+Tab goes back the same way.
TEST_F(PurchaseWindows, TabGoesFromTheSupplierToTheInvoiceCreditedAndOnToTheRows)
{
    const auto walk = [](QWidget* window, const std::map<QString, QString>& typedAt) {
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("text5")), Qt::LeftButton);
        QStringList reached;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            reached << QApplication::focusWidget()->objectName();
            if (const auto typed = typedAt.find(reached.last()); key == Qt::Key_Tab && typed != typedAt.end())
                TypeText(QApplication::focusWidget(), typed->second);
        }
        return reached;
    };
    const QStringList expected = {QStringLiteral("text8"), QStringLiteral("text9"), QStringLiteral("controp(0)"),
                                  QStringLiteral("text9"), QStringLiteral("text8"), QStringLiteral("text5")};

    auto* window = show(new mcca);
    typeRegistrationDate(window);
    type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì Forniture"));
    EXPECT_EQ(walk(window, {{QStringLiteral("text8"), QStringLiteral("77")}, {QStringLiteral("text9"), QStringLiteral("1003")}}), expected);
    typeInvoice(window);
    click(window, "command1");
    ASSERT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
    window->close();

    const QStringList journal = dump("mc");  // a heading, then the lines
    ASSERT_GE(journal.size(), 2);
    SelectedEntryNumber = journal[1].split(QStringLiteral(" | ")).value(8);
    auto* revision = show(new mcca2);
    ASSERT_TRUE(revision->isVisible());
    EXPECT_EQ(text(revision, QStringLiteral("text8")), QStringLiteral("77"));
    EXPECT_EQ(walk(revision, {}), expected);
    revision->close();
}

} // namespace
