// The year's VAT summary, one register's settlement, the VAT position and the two windows that
// set the balances by hand, through their controls.
#include "core/dates/Today.h"
#include "core/windows/fields/NumericEdit.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"
#include "vat/SettlementBooks.h"
#include "vat/windows/BalanceCorrections.h"
#include "vat/windows/LIQIVA1.h"
#include "vat/windows/LIQIVASR.h"
#include "vat/windows/VIVA.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <sqlite3.h>

namespace {

// Runs the yearly and periodic VAT windows through their controls, on a day fixed at 16 November
// 2011. A test writes movements and balances through the books, opens one window at a time, and
// clicks; the boxes and the pages printed are recorded instead of shown. Results are read from
// labels found by object name, from the recorded pages, or from the stored balances. The order of
// the fixture's members matters: the window is declared last and so destroyed first, while the
// application and the recorders still exist.
class VatYearWindows : public ::testing::Test {
protected:
    // The month, quarter and year that the windows offer follow from this day: mese11, trim4 and
    // 2011 in the tests below.
    void SetUp() override { FixToday(QDate(2011, 11, 16)); }
    template <class W>
    W* open()
    {
        // The new window is built before the previous one is destroyed. Controls fetched from the
        // previous window are invalid from here on.
        window.reset(new W);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        return static_cast<W*>(window.get());
    }
    template <class W = QWidget>
    W* control(const char* name) const
    {
        // The name must match the control's exactly, capitals included: one window has "text1",
        // another "TEXT1". A name not found, or a control of another class, is reported and null
        // is returned, which the callers do not check.
        auto* found = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool checked(const char* name) const { return control<QAbstractButton>(name)->isChecked(); }
    QString text(const char* name) const { return control<QLabel>(name)->text(); }
    void click(const char* name) const { QTest::mouseClick(control(name), Qt::LeftButton); }
    // Gathers the pages of all documents printed since the test began, in order; pages count from
    // 1. Index 1 of the result is therefore the second line of the first document, where the tests
    // look for the heading.
    QStringList printedLines() const
    {
        QStringList all;
        for (const PageDocument& document : printer.printed) {
            for (int n = 1; n <= document.pageCount(); ++n)
                all += document.pageText(n);
        }
        return all;
    }

    WidgetTestApp app;
    SettlementBooks books;
    ScriptedMessagePresenter boxes;
    ScriptedPrinter printer;
    std::unique_ptr<QWidget> window;
};

TEST_F(VatYearWindows, TheYearsSummaryPrintsTheYearAndStoresNothing)
{
    open<LIQIVA1>();
    EXPECT_EQ(text("Label1"), "Dati riepilogativi Iva 2011");
    EXPECT_TRUE(checked("Check3"));
    for (const char* name : {"Check1", "Check2", "Check6", "Check7", "Check20"})
        EXPECT_FALSE(checked(name)) << name;
    EXPECT_FALSE(control("text900")->isEnabled());
    EXPECT_FALSE(control("text3")->isVisible());
    // Check7 and Check2 disable each other. Check7 has to be cleared before Check2 can be clicked.
    click("Check7");
    EXPECT_FALSE(control("Check2")->isEnabled());
    click("Check7");
    click("Check2");
    EXPECT_TRUE(control("Text4")->isVisible());
    EXPECT_FALSE(control("Check7")->isEnabled());
    // With Check2 on and no amount entered, the window answers with a message and prints nothing.
    click("command1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Non è stato inserito l'importo");
    EXPECT_TRUE(printer.printed.empty());

    click("Check2");
    // The last of the 13 balances, 300, goes into the result: 220 of purchase VAT less 22 of sales
    // VAT plus 300 gives the credit of 498,00. It must still be 300 after printing.
    books.putBalances({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300});
    books.purchase("01", "01", 1000, 220);
    books.sale("12", "1", "00001", "01/12/2011", "01", 100, 22);
    click("command1");
    const QStringList lines = printedLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[1], QString(35, u' ') + "LIQUIDAZIONE IVA Anno: 2011");
    EXPECT_TRUE(lines.contains("Iva a credito:              498,00"));
    EXPECT_EQ(SettlementBooks::balances()[12], 300);
}

// "OK" clicked from the register emptied acts on what the window shows: an empty register, a
// beep, the focus there and nothing printed. Left, the field shows register 1 again, and "OK"
// prints it.
TEST_F(VatYearWindows, OkFromAnEmptiedRegisterPrintsNothing)
{
    open<LIQIVASR>();
    auto* field = control<QLineEdit>("text3");
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_EQ(field->text(), "");
    click("command1");
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), "");

    // Leaving the field restores register 1, and the same button now prints.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->text(), "1");
    click("command1");
    const QStringList lines = printedLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[1], QString(22, u' ') + "LIQUIDAZIONE IVA  Mese: Novembre  Anno: 2011  Registro: 1");
}

TEST_F(VatYearWindows, OneRegistersNumberTakesOnlyItsDigits)
{
    open<LIQIVASR>();
    auto* field = control<QLineEdit>("text3");
    EXPECT_EQ(field->text(), "1");
    EXPECT_TRUE(checked("Option1"));
    EXPECT_TRUE(checked("mese11"));
    EXPECT_TRUE(checked("trim4"));
    EXPECT_TRUE(checked("Check2"));
    field->setFocus();
    field->selectAll();
    // Both keys are refused, a beep for each.
    QTest::keyClicks(field, "0a");
    EXPECT_EQ(boxes.beeps, 2);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
    // "OK" by the keyboard while the field is empty.
    static_cast<LIQIVASR*>(window.get())->RunSingleRegisterSettlement();
    // The third beep counts on from the two of the refused keys. Calling the method directly
    // leaves the focus in the empty field, so its default is not put back before the check.
    EXPECT_EQ(boxes.beeps, 3);
    EXPECT_TRUE(printer.printed.empty());
    control("Text1")->setFocus();
    EXPECT_EQ(field->text(), "1");

    // The same month in two registers: only the 110 of register 2 may be printed, not the 220 of
    // register 1 nor their sum.
    books.purchase("11", "01", 1000, 220, "1");
    books.purchase("11", "01", 500, 110, "2");
    field->setText("2");
    click("command1");
    const QStringList lines = printedLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[1], QString(22, u' ') + "LIQUIDAZIONE IVA  Mese: Novembre  Anno: 2011  Registro: 2");
    EXPECT_TRUE(lines.contains("Iva a credito:              110,00"));
}

TEST_F(VatYearWindows, ThePositionShowsItsFiguresAndAnOptionEmptiesThem)
{
    // Month n is kept at index n - 1, so -250 is October's balance, the one carried into November.
    // Then 250 owed, plus 1.200 of deferred VAT falling due on 10 November, less 22 on purchases,
    // gives 1.428,00 to pay. The September sale adds nothing of its own.
    books.putBalances({0, 0, 0, 0, 0, 0, 0, 0, 0, -250});
    books.purchase("11", "01", 100, 22);
    books.sale("09", "1", "00001", "01/09/2011", "01", 1200, 264);
    books.deferred("100001" "20110901", "20111110", 1200, 1200);
    open<VIVA>();
    click("command1");
    EXPECT_EQ(text("Label6"), "-250,00");
    EXPECT_EQ(text("Label7"), "22,00");
    EXPECT_EQ(text("Label8"), "1.200,00");
    EXPECT_EQ(text("Label9"), "0,00");
    EXPECT_EQ(text("Label10"), "1.428,00");
    EXPECT_EQ(text("Label5"), "Iva a debito:");
    EXPECT_EQ(text("Label11"), "(Iva ad esig. diff. 1.200,00)");
    // Choosing another month clears the figures but leaves the caption until the next computation.
    // August has no movements, and a result of zero is captioned as a credit.
    click("mese8");
    for (const char* name : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11"})
        EXPECT_EQ(text(name), "") << name;
    EXPECT_EQ(text("Label5"), "Iva a debito:");
    click("command1");
    EXPECT_EQ(text("Label10"), "0,00");
    EXPECT_EQ(text("Label5"), "Iva a credito:");
}

// A read failing half-way through the registers: the failure is reported and the figures of the
// last computation are gone, none shown in their place.
TEST_F(VatYearWindows, ThePositionShowsNothingWhenAReadFails)
{
    // 300 lines of 22 make the 6.600,00 checked first. They also give the second computation
    // enough to read for the failure to fall inside it.
    for (int n = 0; n < 300; ++n)
        books.takings("11", "01", 122, 22);
    open<VIVA>();
    click("command1");
    EXPECT_EQ(text("Label9"), "6.600,00");
    {
        // The disk fails for this one click and is set right again before the results are looked
        // at.
        FaultyDisk disk;
        disk.failReads(12, SQLITE_IOERR_READ);
        click("command1");
        disk.failReads(0, SQLITE_OK);
    }
    // One report: a disk error's fixed box, then its one detail box.
    ASSERT_EQ(std::count_if(boxes.shown.begin(), boxes.shown.end(), [](const auto& b) { return b.text.contains("Archivio: "); }), 1);
    EXPECT_TRUE(boxes.shown.back().text.contains("Archivio: ")) << boxes.shown.back().text.toStdString();
    for (const char* name : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11"})
        EXPECT_EQ(text(name), "") << name;
}

TEST_F(VatYearWindows, TheBalancesTypedByHandGoToTheirElement)
{
    // Thirteen different values, so that an amount written to the wrong element shows up in the
    // final comparison.
    books.putBalances({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    open<REGCRED>();
    control<NumericEdit>("text1")->setEditNumericValue(-1500.5);
    click("command1");
    EXPECT_FALSE(window->isVisible());
    // REGCRED writes to the last element, index 12, after the twelve months.
    EXPECT_EQ(SettlementBooks::balances()[12], -1500.5);

    open<varsi>();
    EXPECT_TRUE(checked("Option1"));
    EXPECT_TRUE(checked("mese11"));
    EXPECT_TRUE(checked("trim4"));
    control<NumericEdit>("TEXT1")->setEditNumericValue(80);
    // With 7 the question is declined: the window stays open and November, at index 10, keeps its
    // 11. The 6 queued further down accepts.
    boxes.queueAnswer(7);
    click("command1");
    EXPECT_EQ(boxes.shown.back().text, "Variare il saldo iva con il valore inserito?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(SettlementBooks::balances()[10], 11);
    // The second quarter goes to index 1, in the same list as the months, so 80 replaces the 2
    // there. The -1500.5 stored by the first window must survive.
    click("Option2");
    click("trim2");
    boxes.queueAnswer(6);
    click("command1");
    EXPECT_FALSE(window->isVisible());
    const std::array<double, 13> expected{1, 80, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1500.5};
    EXPECT_EQ(SettlementBooks::balances(), expected);
}

} // namespace
