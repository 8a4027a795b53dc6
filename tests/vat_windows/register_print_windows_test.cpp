// The register print windows through their controls: what they show when they open, the
// register field, the heading proposed for the month, and a definitive print read back.
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "documents_windows/DocumentWindowFixture.h"
#include "support/ScriptedPrint.h"
#include "vat/windows/RegisterPrintWindows.h"

#include <QClipboard>
#include <QLabel>

namespace {

// Drives the sales, purchases and receipts register windows (STRIV, STRIA, STRIC) by their
// controls and reads the pages caught by the scripted printer. What a register was last printed to
// is kept in CounterArchive, under keys such as "regiv2" for sales register 2: the tests store
// such a record before opening a window, or read it after a print.
class RegisterPrintWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // MonthNames counts from 1 and ItalianMonthNames from 0, so month 5 takes entry 4,
        // "Maggio". The expected headings and labels below rely on this table.
        for (int m = 1; m <= 12; ++m)
            MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
    }
    // A click toggles, so this ticks a box that was clear and would clear one already ticked.
    static void tick(QWidget* window, const char* box) { QTest::mouseClick(find<CheckBox>(window, QLatin1String(box)), Qt::LeftButton); }
    static QString label(QWidget* window, const char* name) { return find<QLabel>(window, QLatin1String(name))->text(); }
    // Builds the heading a window should propose, compared character by character, so the three
    // spaces before "Mese:" and the two before "Anno:" count. Sales register 2 in May gives
    // "REGISTRO IVA VENDITE 2   Mese: Maggio  Anno: " and the year.
    static QString heading(const char* book, const char* vatRegister, int month)
    {
        return QStringLiteral("REGISTRO IVA ") + QLatin1String(book) + u' ' + QLatin1String(vatRegister) + QStringLiteral("   Mese: ")
            + MonthNames[month] + QStringLiteral("  Anno: ") + year();
    }
    static int thisMonth() { return Today().month(); }

    ScriptedPreview preview;
    ScriptedPrinter printer;
};

TEST_F(RegisterPrintWindows, EachOpensOnTheCurrentMonthOfRegister1)
{
    // Purchases register 1 gets a record with nothing filled in, while the test stores none for
    // sales. Both must open alike, with "(nessuno)" and sheet 1, so a blank record counts as never
    // printed.
    ASSERT_EQ(VmxPut(CounterArchive.Handle, QStringLiteral("regia1"), CounterRecord(), WriteMode::Write), 0);
    const struct {
        QWidget* window;
        const char* title;
        const char* book;
        // The company heading box differs by window: in STRIC it is Check1, the name that in the
        // other two belongs to the definitive print.
        const char* companyBlock;
    } windows[] = {{new STRIV, "Stampa registro iva vendite", "VENDITE", "Check3"},
                   {new STRIA, "Stampa registro iva acquisti", "ACQUISTI", "Check3"},
                   {new STRIC, "Stampa registro iva corrispettivi", "CORRISPETTIVI", "Check1"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.title);
        auto* window = show(w.window);
        EXPECT_EQ(window->windowTitle(), QLatin1String(w.title));
        EXPECT_EQ(text(window, "Text1"), QStringLiteral("1"));
        EXPECT_TRUE(find<OptionButton>(window, QStringLiteral("mese%1").arg(thisMonth()))->isChecked());
        EXPECT_EQ(text(window, "text50"), heading(w.book, "1", thisMonth()));
        EXPECT_TRUE(find<CheckBox>(window, QLatin1String(w.companyBlock))->isChecked());
        EXPECT_EQ(find<CheckBox>(window, QLatin1String(w.companyBlock))->text(), QStringLiteral("Intestazione azienda "));
        EXPECT_FALSE(find<NumericEdit>(window, "text10")->isEnabled());
        if (QLatin1String(w.book) == QLatin1String("CORRISPETTIVI")) {
            // Looked up with findChild because absence is the expected result here, and it returns
            // null for a name not found.
            EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label2")), nullptr);
            EXPECT_EQ(window->findChild<CheckBox*>(QStringLiteral("Check3")), nullptr);
        } else {
            EXPECT_EQ(label(window, "Label2"), QStringLiteral("(nessuno)"));
            EXPECT_EQ(text(window, "text10"), QStringLiteral("1"));
            EXPECT_EQ(find<CheckBox>(window, "Check1")->text(), QStringLiteral("Stampa definitiva"));
            EXPECT_FALSE(find<CheckBox>(window, "Check1")->isChecked());
        }
        window->close();
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

// Only a digit 1 to 9 goes in, typed or pasted; an emptied field gets 1 back; leaving it shows that
// register's last month and next sheet, and the heading follows the register and the month.
TEST_F(RegisterPrintWindows, TheRegisterFieldAndTheHeading)
{
    CounterRecord printed;
    // Sales register 2 was last printed to May, ending at sheet 3; leaving the field with 2 in it
    // must therefore show "Maggio" and propose sheet 3 + 1 = 4.
    printed.Text = QStringLiteral("05");
    printed.Value = 3;
    ASSERT_EQ(VmxPut(CounterArchive.Handle, QStringLiteral("regiv2"), printed, WriteMode::Write), 0);
    auto* window = show(new STRIV);
    auto* Text1 = find<EditField>(window, "Text1");
    for (const char* refused : {"0", "a", " "}) {
        type(window, QStringLiteral("Text1"), QLatin1String(refused));
        EXPECT_EQ(Text1->text(), QStringLiteral("1")) << refused;
    }
    // One beep for each refused key, counted before the paste so that typing alone is measured.
    EXPECT_EQ(messages.beeps, 3);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // With the 1 selected a paste would replace it, so the 1 still there shows that the refusal
    // keeps the old text rather than emptying the field.
    Text1->selectAll();
    Text1->paste();
    EXPECT_EQ(Text1->text(), QStringLiteral("1"));
    Text1->clear();
    QTest::keyClick(Text1, Qt::Key_Tab);
    EXPECT_EQ(Text1->text(), QStringLiteral("1"));

    type(window, QStringLiteral("Text1"), QStringLiteral("2"));
    QTest::keyClick(Text1, Qt::Key_Tab);
    EXPECT_EQ(label(window, "Label2"), QStringLiteral("Maggio"));
    EXPECT_EQ(text(window, "text10"), QStringLiteral("4"));
    EXPECT_EQ(text(window, "text50"), heading("VENDITE", "2", thisMonth()));

    type(window, QStringLiteral("text50"), QStringLiteral("Registro della Società di Forlì"));
    // The following month, with December wrapping round: 8 gives 9, and 12 % 12 + 1 gives 1. It
    // differs from the current one, so the click really changes the choice.
    const int other = thisMonth() % 12 + 1;
    QTest::mouseClick(find<OptionButton>(window, QStringLiteral("mese%1").arg(other)), Qt::LeftButton);
    EXPECT_EQ(text(window, "text50"), heading("VENDITE", "2", other)) << "a month chosen replaces the heading typed";

    type(window, QStringLiteral("Text1"), QStringLiteral("3"));
    QTest::keyClick(Text1, Qt::Key_Tab);
    // Empty here, whereas a window opening on a register without a stored month shows "(nessuno)".
    EXPECT_EQ(label(window, "Label2"), QString()) << "a register never printed, once the field is left";
    window->close();
}

// "OK" clicked from the register field emptied prints register 1 under the heading the window
// shows, the one typed: only leaving the field proposes its register's heading again.
TEST_F(RegisterPrintWindows, ThePrintIsUnderTheHeadingShown)
{
    const QString typed = QStringLiteral("Registro della Società di Forlì");
    auto* window = show(new STRIV);
    // Typed before the register field is entered, because leaving that field later would put the
    // proposed heading in its place.
    type(window, QStringLiteral("text50"), typed);
    auto* Text1 = find<EditField>(window, "Text1");
    QTest::mouseClick(Text1, Qt::LeftButton);
    Text1->selectAll();
    QTest::keyClick(Text1, Qt::Key_Backspace);
    ASSERT_EQ(Text1->text(), QString());
    // The empty field falls back to 1, the register whose heading and sheets are already on show,
    // so the print can go ahead without a new proposal.
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(text(window, "text50"), typed);
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.printed[0].pageText(1).join(u'\n').contains(typed)) << printer.printed[0].pageText(1).join(u'\n').toStdString();

    QTest::mouseClick(Text1, Qt::LeftButton);
    // Entering and leaving the field is enough, even with the register unchanged, to replace the
    // typed heading.
    QTest::keyClick(Text1, Qt::Key_Tab);
    EXPECT_EQ(text(window, "text50"), heading("VENDITE", "1", thisMonth()));
    window->close();
}

// After a definitive print the window shows the month stored and proposes the next sheet, so that
// the next month in the same window follows on.
TEST_F(RegisterPrintWindows, ADefinitivePrintIsReadBackIntoTheWindow)
{
    auto* window = show(new STRIA);
    tick(window, "Check4");
    // Check1 makes the print definitive, which is what stores the counter read further down.
    tick(window, "Check1");
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    ASSERT_EQ(printer.printed.size(), 1u);
    // The third line of the page ends with the sheet number; no counter was stored, so numbering
    // starts at 1.
    EXPECT_EQ(printer.printed[0].pageText(1)[2].right(2), QStringLiteral(" 1"));
    EXPECT_EQ(label(window, "Label2"), MonthNames[thisMonth()]);
    EXPECT_EQ(text(window, "text10"), QStringLiteral("3")) << "the totals took sheet 2";
    CounterRecord counter;
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("regia1"), indexKey, primaryKey, counter), 0);
    // The month is stored as two digits, 5 as "05", the form the window reads back.
    EXPECT_EQ(counter.Text, QStringLiteral("%1").arg(thisMonth(), 2, 10, QChar(u'0')));
    // The last sheet used, not the next: the register took 1 and the totals 2, so the window
    // proposes 3.
    EXPECT_EQ(counter.Value, 2);

    // Sheet numbers from 0 are refused before anything is printed.
    type(window, QStringLiteral("text10"), QStringLiteral("0"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il numero di pagina iniziale non può essere zero"));
    EXPECT_EQ(printer.printed.size(), 1u);
    window->close();
}

// OK pressed straight from a register typed over, whose heading and sheets were never proposed,
// prints nothing and says whose they are; the register left, they are proposed and printed.
TEST_F(RegisterPrintWindows, ARegisterTypedOverAndPrintedAtOnceIsNotPrintedUnderAnotherHeading)
{
    auto* window = show(new STRIV);
    auto* Text1 = find<EditField>(window, "Text1");
    QTest::mouseClick(Text1, Qt::LeftButton);
    Text1->selectAll();
    QTest::keyClicks(Text1, QStringLiteral("2"));
    // Cleared so that the list checked below holds just what the click on OK produces.
    messages.shown.clear();
    click(window, "command1");
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral(
                  "L'intestazione e i fogli mostrati sono del registro 1: lasciare il campo Registro per aggiornarli.")});
    // The caret must be back in the register field, since the Tab that follows has to leave it for
    // register 2's heading and sheets to be proposed. The second click then finds them in step and
    // prints.
    EXPECT_TRUE(Text1->hasFocus());
    QTest::keyClick(Text1, Qt::Key_Tab);
    messages.shown.clear();
    click(window, "command1");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.printed[0].pageText(1).join(u'\n').contains(heading("VENDITE", "2", thisMonth())));
    window->close();
}

} // namespace
