// What the document windows do when their fields are entered and left, each as its own design says
// and not as another window sharing the same fields does.
#include "DocumentWindowFixture.h"

#include "documents/windows/MCFA.h"
#include "documents/windows/MCFA2.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcco.h"
#include "documents/windows/mcco2.h"
#include "documents/windows/mccv.h"
#include "documents/windows/mcfv.h"

#include <functional>

namespace {

class DocumentFieldEvents : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(putPurchaseAndTakingsAccounts());
    }
    // A purchase invoice or takings of one row posted through its entry window; the revision
    // window then opened on it.
    QWidget* purchaseRevision()
    {
        auto* entry = show(new MCFA);
        type(entry, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(entry, QStringLiteral("text7"), QStringLiteral("1"));
        type(entry, QStringLiteral("text5"), QStringLiteral("Società Forlì Forniture"));
        typeRow(entry, 0, QStringLiteral("Acquisto merci"), QStringLiteral("100"), QStringLiteral("01"));
        click(entry, "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        entry->close();
        SelectedEntryNumber = QStringLiteral("1");
        return show(new MCFA2);
    }
    QWidget* takingsRevision()
    {
        auto* entry = show(new mcco);
        type(entry, QStringLiteral("text1"), QStringLiteral("1503") + year());
        QTest::mouseClick(find<QWidget>(entry, QStringLiteral("text2")), Qt::LeftButton);  // the number proposed
        type(entry, QStringLiteral("text5"), QStringLiteral("Cassa Forlì"));
        typeRow(entry, 0, QStringLiteral("Vendita merci"), QStringLiteral("122"), QStringLiteral("01"));
        click(entry, "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        entry->close();
        SelectedEntryNumber = QStringLiteral("1");
        return show(new mcco2);
    }
};

// A click into a field selects its whole text, so that typing replaces it, only where the window
// selects that field on entry; elsewhere the caret stays where the click put it.
TEST_F(DocumentFieldEvents, AClickIntoAFieldSelectsItOnlyWhereItsWindowDoes)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        const char* field;
        const char* holding;  // typed in it first; none: what the window shows
        bool selected;
    };
    const Case cases[] = {
        {"customer credit note, the customer", [] { return show(new mccv); }, "text5", "Società Forlì", true},
        {"customer credit note, a counter-account", [] { return show(new mccv); }, "controp(0)", "Vendita merci", false},
        {"purchase invoice, the supplier", [] { return show(new MCFA); }, "text5", "Società Forlì Forniture", true},
        {"supplier credit note, the number", [] { return show(new mcca); }, "text2", "77", false},
        {"supplier credit note, the description", [] { return show(new mcca); }, "text4", nullptr, false},
        {"supplier credit note, a counter-account", [] { return show(new mcca); }, "controp(0)", "Acquisto merci", false},
        {"purchase invoice revision, the protocol", [this] { return purchaseRevision(); }, "text7", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        auto* field = find<QLineEdit>(window, QLatin1String(c.field));
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        if (c.holding)
            type(window, QLatin1String(c.field), QString::fromUtf8(c.holding));
        ASSERT_FALSE(field->text().isEmpty());
        // Left for another header field (leaving a row's amount would move the caret on).
        QTest::mouseClick(find<QWidget>(window, QLatin1String(c.field) == QLatin1String("text4") ? QStringLiteral("text2")
                                                                                                 : QStringLiteral("text4")),
                          Qt::LeftButton);
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        QTest::mouseClick(field, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), c.selected ? field->text() : QString());
        window->close();
    }
}

// The takings' document date, like their registration date, is of the working year: a date of
// another year is refused as the field is left, the caret kept there.
TEST_F(DocumentFieldEvents, TheTakingsDocumentDateIsOfTheWorkingYearWhenLeft)
{
    const QString lastYear = QString::number(year().toInt() - 1);
    const struct {
        const char* what;
        std::function<QWidget*()> open;
    } windows[] = {{"takings", [] { return show(new mcco); }}, {"takings revision", [this] { return takingsRevision(); }}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        QWidget* window = w.open();
        messages.shown.clear();
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text3"), QStringLiteral("1403") + lastYear);
        auto* documentDate = find<QWidget>(window, QStringLiteral("text3"));
        LeaveByTab(documentDate);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
        EXPECT_TRUE(documentDate->hasFocus());
        messages.shown.clear();
        window->close();
    }
}

// The rows of a document: Shift+Tab goes back through a row and on out of it, and a click from a
// taxable amount lands where it is aimed; only Tab from the taxable amount goes on to the row's VAT
// code. A taxable amount changed and left for elsewhere than its VAT code has the row's VAT and the
// total worked out at once.
TEST_F(DocumentFieldEvents, ShiftTabAndClicksInARowGoWhereTheUserSendsThem)
{
    const struct {
        const char* what;
        std::function<QWidget*()> open;
        const char* account;
    } windows[] = {
        {"sales invoice", [] { return show(new mcfv); }, "Vendita merci"},
        {"purchase invoice", [] { return show(new MCFA); }, "Acquisto merci"},
    };
    const QStringList row{QStringLiteral("controp(0)"), QStringLiteral("imponibile(0)"), QStringLiteral("codiva(0)")};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        QWidget* window = w.open();
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        typeRow(window, 0, QString::fromUtf8(w.account), QStringLiteral("100"), QStringLiteral("01"));
        EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("122,00"));

        QTest::mouseClick(find<QWidget>(window, QStringLiteral("codiva(0)")), Qt::LeftButton);
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            reached << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(reached.mid(0, 2), (QStringList{QStringLiteral("imponibile(0)"), QStringLiteral("controp(0)")}));
        EXPECT_FALSE(row.contains(reached[2])) << reached.join(u' ').toStdString();
        EXPECT_NE(reached[3], reached[2]);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();

        // The taxable amount changed, then left by Shift+Tab: the row's VAT and the total follow it.
        type(window, QStringLiteral("imponibile(0)"), QStringLiteral("200"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("controp(0)"));
        EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QStringLiteral("44,00"));
        EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("244,00"));

        // A click from the taxable amount lands where it is aimed.
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("imponibile(0)")), Qt::LeftButton);
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("text4")), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text4"));
        // Tab goes on to the VAT code.
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("imponibile(0)")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("codiva(0)"));
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        window->close();
    }
}

} // namespace
