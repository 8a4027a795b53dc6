// The settlement window through its controls: the defaults of the day it opens, the boxes that
// act on one another whether clicked or set from code, and a run from "OK".
#include "core/dates/Today.h"
#include "core/windows/fields/NumericEdit.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"
#include "vat/SettlementBooks.h"
#include "vat/windows/LIQIVA.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Opens the settlement window on a fixed day and drives it through the object names of its
// controls. Messages and printed pages are captured in boxes and printer for the tests to read,
// and books holds the entries a run adds up. The application object is declared first, so it is
// built before the other members and outlives them; TearDown deletes the window while they still
// exist.
class SettlementWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window is built, since its opening choices come from today: August gives
        // mese8 and, lying in July to September, trim3.
        FixToday(QDate(2011, 8, 16));
        window = new LIQIVA;
        window->show();
    }
    void TearDown() override { delete window; }
    // A wrong name or type is reported but does not stop the test: null comes back and the helpers
    // below use the result at once, so the name must exist in the window.
    template <class W = QWidget>
    W* control(const char* name) const
    {
        auto* found = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool checked(const char* name) const { return control<QAbstractButton>(name)->isChecked(); }
    bool enabled(const char* name) const { return control(name)->isEnabled(); }
    bool shown(const char* name) const { return control(name)->isVisible(); }
    void click(const char* name) const { QTest::mouseClick(control(name), Qt::LeftButton); }

    WidgetTestApp app;
    SettlementBooks books;
    ScriptedMessagePresenter boxes;
    ScriptedPrinter printer;
    LIQIVA* window = nullptr;
};

TEST_F(SettlementWindow, OpensOnTheMonthAndQuarterOfToday)
{
    EXPECT_TRUE(checked("Option1"));
    EXPECT_TRUE(checked("mese8"));
    EXPECT_TRUE(checked("trim3"));
    EXPECT_TRUE(checked("Check4"));
    for (const char* name : {"Check1", "Check2", "Check3", "Check5", "Check6", "Check7", "Check20"})
        EXPECT_FALSE(checked(name)) << name;
    EXPECT_FALSE(enabled("Check5"));
    EXPECT_FALSE(enabled("text600"));
    EXPECT_FALSE(enabled("text900"));
    for (const char* name : {"Label2", "Label3", "text3", "Text4", "Text8"})
        EXPECT_FALSE(shown(name)) << name;
}

// The three groups stay apart: a month and a quarter are both chosen whatever the kind.
TEST_F(SettlementWindow, TheThreeGroupsOfOptionsAreIndependent)
{
    // Radio buttons under one parent exclude one another in Qt unless grouped; without groups
    // trim1, clicked last, would be the one left checked.
    click("Option2");
    click("mese3");
    click("trim1");
    EXPECT_TRUE(checked("Option2"));
    EXPECT_TRUE(checked("mese3"));
    EXPECT_TRUE(checked("trim1"));
    EXPECT_FALSE(checked("mese8"));
}

TEST_F(SettlementWindow, TheBoxesActOnOneAnotherHoweverTheyChange)
{
    // The interest is for quarters; monthly again clears and locks it.
    click("Option2");
    EXPECT_TRUE(enabled("Check5"));
    EXPECT_FALSE(enabled("text600"));
    click("Check5");
    EXPECT_TRUE(enabled("text600"));
    // Other than 0, so that the 0 read after the return to Option1 shows a reset.
    control<NumericEdit>("text600")->setEditNumericValue(1.5);
    control<QRadioButton>("Option1")->setChecked(true);  // from code: the same handling
    EXPECT_FALSE(checked("Check5"));
    EXPECT_FALSE(enabled("Check5"));
    EXPECT_EQ(control<NumericEdit>("text600")->EditNumericValue(), 0);

    // The pro-rata and the ventilation exclude each other.
    click("Check7");
    EXPECT_TRUE(enabled("text900"));
    EXPECT_FALSE(enabled("Check2"));
    control<NumericEdit>("text900")->setEditNumericValue(50);
    click("Check7");
    EXPECT_TRUE(enabled("Check2"));
    control<QCheckBox>("Check7")->setChecked(true);
    // Check7 has just locked Check2, so code unlocks it to reach a case clicks cannot: Check2 set
    // while Check7 is on. The last one set wins, and Check7 is cleared and locked with its amount
    // back at 0.
    control<QCheckBox>("Check2")->setEnabled(true);
    control<QCheckBox>("Check2")->setChecked(true);
    EXPECT_FALSE(checked("Check7"));
    EXPECT_FALSE(enabled("Check7"));
    EXPECT_EQ(control<NumericEdit>("text900")->EditNumericValue(), 0);
    for (const char* name : {"Label2", "Label3", "text3", "Text4", "Text8"})
        EXPECT_TRUE(shown(name)) << name;
    click("Check2");
    EXPECT_TRUE(enabled("Check7"));
    EXPECT_FALSE(shown("text3"));
}

TEST_F(SettlementWindow, OkRunsTheSettlementOfTheChosenPeriod)
{
    // Two months of one quarter: 440 on the July sale less 220 on the August purchase leaves the
    // 220,00 expected below. August alone would hold just the purchase.
    books.purchase("08", "01", 1000, 220);
    books.sale("07", "1", "00001", "01/07/2011", "01", 2000, 440);
    click("Option2");
    control<QLineEdit>("Text1")->setText(QStringLiteral("Nota di Forlì"));
    // Check4 opens ticked, so this click clears it; the third line of the page is then expected
    // empty.
    click("Check4");
    click("command1");
    ASSERT_EQ(printer.printed.size(), 1u);
    const QStringList page = printer.printed[0].pageText(1);
    QStringList all;
    for (int n = 1; n <= printer.printed[0].pageCount(); ++n)
        all += printer.printed[0].pageText(n);
    EXPECT_EQ(page[1].trimmed(), "LIQUIDAZIONE IVA  3° Trimestre  Anno: 2011");
    EXPECT_EQ(page[2], QString());
    EXPECT_TRUE(all.contains("Iva a debito:               220,00"));
    EXPECT_TRUE(all.contains("Nota di Forlì"));

    // Ventilation without its amount stops at once.
    click("Check2");
    click("command1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Non è stato inserito l'importo");
    // Still the one print of the first run.
    EXPECT_EQ(printer.printed.size(), 1u);
}

} // namespace
