// The journal book window through its controls: what it shows of the book's progress, the
// interplay of its check boxes, its checks, and a definitive run read again afterwards.
#include "books/windows/STGC.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "journal_windows/JournalWindowFixture.h"
#include "support/FocusSteps.h"
#include "support/ScriptedPrint.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

namespace {

class STGCWindow : public JournalWindowTest {
protected:
    static void click(QWidget* window, const QString& name) { QTest::mouseClick(find<QWidget>(window, name), Qt::LeftButton); }
    static QString shown(QWidget* window, const QString& name)
    {
        if (auto* label = window->findChild<QLabel*>(name))
            return label->text();
        return find<QLineEdit>(window, name)->text();
    }
    // "Dalla data:" and "Alla data:" typed as "ddmm" of the working year.
    static void enterRange(QWidget* window, const char* from, const char* to)
    {
        auto* text1 = find<MaskedEdit>(window, "text1");
        ClickOnTheDay(text1);
        QTest::keyClicks(text1, QLatin1String(from));
        QTest::keyClick(text1, Qt::Key_Tab);
        QTest::keyClicks(find<MaskedEdit>(window, "text2"), QLatin1String(to));
    }
    // Four lines, two on 10 January and two on 10 February, each its own entry.
    static void putTwoMonths()
    {
        for (int n = 1; n <= 4; ++n)
            putJournalLine(n, n <= 2 ? QStringLiteral("1001") : QStringLiteral("1002"), n % 2 ? 10 : 0, n % 2 ? 0 : 10);
    }
    // The line numbers printed on a document's first page.
    static QStringList printedNumbers(const PageDocument& document)
    {
        static const QRegularExpression number(QStringLiteral("^\\d{7} "));
        QStringList numbers;
        for (const QString& text : document.pageText(1)) {
            if (number.match(text).hasMatch())
                numbers << text.left(7);
        }
        return numbers;
    }

    ScriptedPreview preview;
    ScriptedPrinter printer;
};

TEST_F(STGCWindow, ItOpensOnTheBookNeverPrintedWithSheetNumbersOff)
{
    auto* window = show(new STGC);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stampa giornale di contabilità"));
    EXPECT_EQ(shown(window, "Label4"), QStringLiteral("00/00/0000"));
    EXPECT_EQ(shown(window, "text3"), QStringLiteral("1"));
    EXPECT_EQ(shown(window, "text10"), QStringLiteral("1"));
    EXPECT_EQ(find<CheckBox>(window, "Check5")->text(), QStringLiteral("Stampa: ") + year() + QStringLiteral("/numero"));
    EXPECT_EQ(QApplication::focusWidget(), find<MaskedEdit>(window, "text1"));
    EXPECT_EQ(shown(window, "text1"), QStringLiteral("__/__/") + year());
    EXPECT_TRUE(find<CheckBox>(window, "Check3")->isChecked());
    for (const char* unticked : {"Check1", "Check2", "Check4", "Check5"})
        EXPECT_FALSE(find<CheckBox>(window, unticked)->isChecked()) << unticked;
    EXPECT_FALSE(find<NumericEdit>(window, "text10")->isEnabled());
    EXPECT_FALSE(find<CheckBox>(window, "Check5")->isEnabled());
    window->close();
}

TEST_F(STGCWindow, TheCompanyBlockEnablesSheetNumbersWhichEnableTheirNumberAndForm)
{
    auto* window = show(new STGC);
    auto* Check3 = find<CheckBox>(window, "Check3");
    auto* Check4 = find<CheckBox>(window, "Check4");
    auto* Check5 = find<CheckBox>(window, "Check5");
    auto* text10 = find<NumericEdit>(window, "text10");
    const QColor grey(0xE0, 0xE0, 0xE0);
    EXPECT_EQ(text10->palette().color(QPalette::Base), grey);
    click(window, "Check4");
    EXPECT_TRUE(text10->isEnabled());
    EXPECT_NE(text10->palette().color(QPalette::Base), grey);
    EXPECT_TRUE(Check5->isEnabled());
    click(window, "Check5");
    click(window, "Check3");
    EXPECT_FALSE(Check4->isChecked());
    EXPECT_FALSE(Check4->isEnabled());
    EXPECT_FALSE(Check5->isChecked());
    EXPECT_FALSE(Check5->isEnabled());
    EXPECT_FALSE(text10->isEnabled());
    EXPECT_EQ(text10->palette().color(QPalette::Base), grey);
    Check3->setChecked(true);  // from code, as a click
    EXPECT_TRUE(Check4->isEnabled());
    window->close();
}

TEST_F(STGCWindow, SheetNumbersFromZeroAreRefusedAndNothingIsPrinted)
{
    putJournalLine(1, QStringLiteral("0301"), 10, 0);
    auto* window = show(new STGC);
    QTest::keyClicks(find<MaskedEdit>(window, "text1"), QStringLiteral("0101"));
    QTest::keyClick(find<MaskedEdit>(window, "text1"), Qt::Key_Tab);
    QTest::keyClicks(find<MaskedEdit>(window, "text2"), QStringLiteral("3101"));
    click(window, "Check4");
    type(window, QStringLiteral("text10"), QStringLiteral("0"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il numero di pagina iniziale non può essere zero"));
    EXPECT_TRUE(printer.printed.empty());
    window->close();
}

// After a definitive print the window shows where the book now ends, so that the next run in the
// same window follows on: lines and sheets neither repeat nor leave a gap.
TEST_F(STGCWindow, TwoDefinitiveRunsInOneWindowFollowOn)
{
    putTwoMonths();
    auto* window = show(new STGC);
    for (const auto& [from, to] : {std::pair{"0101", "3101"}, std::pair{"0102", "2802"}}) {
        enterRange(window, from, to);
        if (!find<CheckBox>(window, "Check1")->isChecked()) {
            click(window, "Check4");
            click(window, "Check1");
        }
        click(window, "command1");
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[0].pageText(1)[2].right(2), QStringLiteral(" 1"));
    EXPECT_EQ(printer.printed[1].pageText(1)[2].right(2), QStringLiteral(" 2"));
    EXPECT_EQ(printer.printed[1].pageText(1)[10].left(8), QStringLiteral("0000003 "));
    EXPECT_EQ(shown(window, "Label4"), QStringLiteral("28/02/") + year());
    EXPECT_EQ(shown(window, "text3"), QStringLiteral("5"));
    EXPECT_EQ(shown(window, "text10"), QStringLiteral("3"));
    window->close();
}

// Lost pages are printed again from the line and sheet typed once the question is confirmed. No
// keeps what was typed for the next try; the reprint gives the book's own pages and leaves the book
// where it ended.
TEST_F(STGCWindow, LostPagesAreReprintedFromTheNumbersTypedOnceConfirmed)
{
    putTwoMonths();
    auto* window = show(new STGC);
    click(window, "Check4");
    click(window, "Check1");
    enterRange(window, "0101", "2802");
    click(window, "command1");
    ASSERT_EQ(printer.printed.size(), 1u);

    enterRange(window, "0101", "3101");
    type(window, QStringLiteral("text3"), QStringLiteral("1"));
    type(window, QStringLiteral("text10"), QStringLiteral("1"));
    const QString question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (al 28/02/") + year()
        + QStringLiteral(", riga 4, foglio 1). Confermare la stampa definitiva?");
    for (const int answer : {MessageResult::No, MessageResult::Yes}) {
        messages.shown.clear();
        messages.queueAnswer(answer);
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, question);
    }
    ASSERT_EQ(printer.printed.size(), 2u) << "nothing printed on No";
    EXPECT_EQ(printedNumbers(printer.printed[1]), QStringList({"0000001", "0000002"}));
    EXPECT_EQ(printer.printed[1].pageText(1)[2].right(2), QStringLiteral(" 1"));
    EXPECT_EQ(shown(window, "Label4"), QStringLiteral("28/02/") + year());
    EXPECT_EQ(shown(window, "text3"), QStringLiteral("5"));
    EXPECT_EQ(shown(window, "text10"), QStringLiteral("2"));
    window->close();
}

// A from date refused as it is left (by Tab, a click on "Numero progr." or on "OK"; Shift+Tab goes
// to "&Annulla", which closes without a check) keeps
// the focus and prints nothing; corrected, "OK" clicked from the to date prints the dates shown:
// the to date typed there, or the from date for a to date left as offered.
TEST_F(STGCWindow, ARefusedFromDateCorrectedPrintsTheDatesShown)
{
    putTwoMonths();
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }},
        {"a click on Numero progr.", [](QWidget* window, QWidget*) { click(window, "text3"); }},
        {"a click on OK", [](QWidget* window, QWidget*) { click(window, "command1"); }},
    };
    const struct {
        const char* to;  // typed into "Alla data:"; none: left as offered
        QStringList numbers;
    } ranges[] = {{"1002", {"0000001", "0000002", "0000003", "0000004"}}, {nullptr, {"0000001", "0000002"}}};
    for (const RefusedMove& move : moves) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(std::string(move.way) + (range.to ? ", to 10/02" : ", to as offered"));
            auto* window = show(new STGC);
            auto* from = find<MaskedEdit>(window, "text1");
            QTest::keyClicks(from, QStringLiteral("3213"));
            expectDateRefused(window, from, move);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(printer.printed.empty());
            type(window, QStringLiteral("text1"), QStringLiteral("1001") + year());
            QTest::keyClick(from, Qt::Key_Tab);
            if (range.to)
                QTest::keyClicks(find<MaskedEdit>(window, "text2"), QLatin1String(range.to));
            click(window, "command1");
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            EXPECT_EQ(shown(window, "text1"), QStringLiteral("10/01/") + year());
            EXPECT_EQ(shown(window, "text2"), (range.to ? QStringLiteral("10/02/") : QStringLiteral("10/01/")) + year());
            ASSERT_EQ(printer.printed.size(), 1u);
            EXPECT_EQ(printedNumbers(printer.printed[0]), range.numbers);
            printer.printed.clear();
            window->close();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(STGCWindow, EscInTheFromDateClosesTheWindowWithoutPrinting)
{
    QPointer<STGC> window = show(new STGC);
    QTest::keyClick(find<MaskedEdit>(window, "text1"), Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(preview.shown.empty());
}

} // namespace
