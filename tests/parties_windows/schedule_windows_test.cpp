// The schedule view and change windows, used through their controls.
#include "PartyWindowFixture.h"

#include "core/RunValues.h"
#include "core/windows/fields/MaskedEdit.h"
#include "parties/ScheduleChange.h"
#include "parties/StoredScheduleItems.h"
#include "parties/windows/VARSCA.h"
#include "parties/windows/VISSCA.h"
#include "support/ChartEntries.h"
#include "support/FocusSteps.h"
#include "support/PartyAccounts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QRadioButton>

namespace {

class ScheduleWindows : public PartyWindowTest {
protected:
    void SetUp() override
    {
        PartyWindowTest::SetUp();
        TodayText = QStringLiteral("01/03/2030");
        ASSERT_EQ(PutPartyAccount("00100", "c", "Rossi & Figli", {}, {}), 0);
        ASSERT_EQ(PutPartyAccount("00200", "f", "Bianchi Srl", {}, {}), 0);
        put(ScheduleKind::CustomerRemittance, 1, "00100", 100, "20300301");
        put(ScheduleKind::CustomerRemittance, 2, "00100", -50, "20300302", "20300310");
        put(ScheduleKind::CustomerRemittance, 3, "00100", 1234.5, "20300305");
        put(ScheduleKind::Supplier, 1, "00200", 300, "20300301");
    }

    static void put(ScheduleKind kind, int key, const char* account, double amount, const char* due, const char* settled = "")
    {
        PutScheduleItem(kind, {QStringLiteral("%1").arg(key, 8, 10, QChar(u'0')), QStringLiteral("100123"),
                               QStringLiteral("20300115"), QString::fromLatin1(account), amount, QString::fromLatin1(due),
                               QString::fromLatin1(settled), QStringLiteral("rb")});
    }

    // Types the digits of a date into the field, which shows the year's template on entry, and leaves it.
    static void typeDate(QWidget* window, const char* name, const QString& digits)
    {
        auto* field = find<MaskedEdit>(window, QString::fromLatin1(name));
        ClickOnTheDay(field);
        QTest::keyClicks(field, digits);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    static void option(QWidget* window, const char* name)
    {
        QTest::mouseClick(find<QRadioButton>(window, QString::fromLatin1(name)), Qt::LeftButton, {}, QPoint(6, 6));
    }

    static QStringList shown(QWidget* window) { return find<ListControl>(window, "List1")->shownLines(); }
};

// The open items from the date typed on, "&" shown once; another schedule empties the window;
// a wrong date keeps the focus, itself and the list empty until it is mended; the template left as
// it is means today.
TEST_F(ScheduleWindows, ViewListsTheChosenScheduleFromTheDate)
{
    auto* window = show(new VISSCA);
    EXPECT_EQ(find<MaskedEdit>(window, "text1")->text(), YearDateMask);
    EXPECT_EQ(find<QLabel>(window, "Label2")->text(), QStringLiteral(" N. e data fatt.   Cliente                             Importo  Scadenza "));
    typeDate(window, "text1", QStringLiteral("01032030"));
    EXPECT_EQ(shown(window), (QStringList{"100123 15/01/2030 Rossi & Figli                         100,00 01/03/2030",
                                          "100123 15/01/2030 Rossi & Figli                       1.234,50 05/03/2030"}));

    option(window, "Option3");
    EXPECT_EQ(find<QLabel>(window, "Label2")->text(), QStringLiteral(" N. e data fatt.   Fornitore                           Importo  Scadenza "));
    EXPECT_TRUE(shown(window).isEmpty());
    EXPECT_TRUE(find<MaskedEdit>(window, "text1")->text().isEmpty());
    typeDate(window, "text1", QStringLiteral("01032030"));
    EXPECT_EQ(shown(window), (QStringList{"100123 15/01/2030 Bianchi Srl                           300,00 01/03/2030 rb"}));

    typeDate(window, "text1", QStringLiteral("31022030"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text1"));
    EXPECT_EQ(find<MaskedEdit>(window, "text1")->text(), QStringLiteral("31/02/2030"));
    EXPECT_TRUE(shown(window).isEmpty());
    typeDate(window, "text1", QStringLiteral("01"));
    EXPECT_EQ(shown(window), (QStringList{"100123 15/01/2030 Bianchi Srl                           300,00 01/03/2030 rb"}));

    TodayText = QStringLiteral("05/03/2030");
    option(window, "Option1");
    typeDate(window, "text1", QString());
    EXPECT_EQ(find<MaskedEdit>(window, "text1")->text(), QStringLiteral("05/03/2030"));
    EXPECT_EQ(shown(window).size(), 1);

    QPointer<VISSCA> open(window);
    QTest::keyClick(find<QWidget>(window, "List1"), Qt::Key_Escape);
    EXPECT_TRUE(open.isNull() || !open->isVisible());
}

class ScheduleChangeWindow : public ScheduleWindows {
protected:
    void SetUp() override
    {
        ScheduleWindows::SetUp();
        window = show(new VARSCA);
    }

    void list(const char* schedule, const char* from = "01032030")
    {
        option(window, schedule);
        typeDate(window, "text1", QString::fromLatin1(from));
    }

    void clickLine(int index)
    {
        auto* list = find<ListControl>(window, "List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    }

    void type(const char* name, const QString& text) { PartyWindowTest::type(window, QString::fromLatin1(name), text); }

    VARSCA* window = nullptr;
};

// A clicked line fills the amount and the due date from its item; "&Varia" writes both back under
// the item's key, the account-and-due-date member following and the supplier's kind kept.
TEST_F(ScheduleChangeWindow, ChangesTheAmountAndTheDueDateOfTheClickedItem)
{
    list("Option1");
    EXPECT_EQ(shown(window).size(), 2);
    EXPECT_EQ(shown(window)[0].left(75), QStringLiteral("100123   15/01/2030 Rossi & Figli                         100,00 01/03/2030"));
    clickLine(1);
    EXPECT_EQ(find<EditField>(window, "text2")->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(find<EditField>(window, "text3")->text(), QStringLiteral("05/03/2030"));
    type("text2", QStringLiteral("-99,5"));
    type("text3", QStringLiteral("29022032"));
    EXPECT_EQ(find<EditField>(window, "text3")->text(), QStringLiteral("29/02/2032"));
    EXPECT_EQ(find<EditField>(window, "text2")->text(), QStringLiteral("-99,50"));
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance)[2],
              QStringLiteral("00000003 | 100123 | 20300115 | 00100 | -99.5 | 20320229 |  | 0010020320229 |  |  |  |  | 0 | 0"));
    EXPECT_EQ(shown(window).size(), 2);  // filled again from the from-date
    EXPECT_TRUE(find<EditField>(window, "text2")->text().isEmpty());

    list("Option3");
    clickLine(0);
    type("text2", QStringLiteral("310"));
    click(window, "command1");
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::Supplier),
              (QStringList{"00000001 | 100123 | 20300115 | 00200 | 310 | 20300301 |  | 0020020300301 | rb | "}));
}

// A line clicked, its amount typed over, a wrong due date refused as the user leaves it (by Tab,
// Shift+Tab, a click on the from-date), the date corrected, and "&Varia" clicked or pressed by its
// key: the item is written with the amount and date shown; the list is not filled again under the
// line chosen.
TEST_F(ScheduleChangeWindow, ChangesWhatIsShownAfterARefusedDueDate)
{
    const struct {
        const char* way;
        std::function<void(VARSCA* window, QWidget* due)> leave;
    } refusedMoves[] = {
        {"Tab", [](VARSCA*, QWidget* due) { QTest::keyClick(due, Qt::Key_Tab); }},
        {"Shift+Tab", [](VARSCA*, QWidget* due) { QTest::keyClick(due, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the from-date", [](VARSCA* window, QWidget*) { ClickOnTheDay(find<QWidget>(window, "text1")); }},
    };
    int round = 0;
    for (const auto& move : refusedMoves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+V" : ", a click on Varia"));
            ++round;
            list("Option1");
            clickLine(1);
            type("text2", QStringLiteral("%1").arg(round));
            auto* due = find<MaskedEdit>(window, "text3");
            ClickOnTheDay(due);
            QTest::keyClicks(due, QStringLiteral("32132030"));
            messages.shown.clear();
            move.leave(window, due);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
            ASSERT_EQ(QApplication::focusWidget(), due);
            due->setCursorPosition(0);
            QTest::keyClicks(due, QStringLiteral("%1/12/2030").arg(round + 10));
            ASSERT_EQ(due->text(), QStringLiteral("%1/12/2030").arg(round + 10));
            auto* confirm = find<QPushButton>(window, "command1");
            if (byKey)
                QTest::keyClick(due, Qt::Key_V, Qt::AltModifier);
            else
                click(window, "command1");
            EXPECT_TRUE(QTest::qWaitFor([confirm] { return !confirm->isDown(); }));
            for (std::size_t i = 1; i < messages.shown.size(); ++i)
                ADD_FAILURE() << messages.shown[i].text.toStdString();
            EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance)[2],
                      QStringLiteral("00000003 | 100123 | 20300115 | 00100 | %1 | 203012%2 |  | 00100203012%2 |  |  |  |  | 0 | 0")
                          .arg(round)
                          .arg(round + 10));
            if (HasFailure())
                return;
        }
    }
}

// "&Varia" without a line beeps; a zero amount and a missing date are refused in that order;
// an item deleted meanwhile elsewhere is said in words and not written again.
TEST_F(ScheduleChangeWindow, RefusalsAndAnItemGoneMeanwhile)
{
    list("Option1");
    const int beeps = messages.beeps;
    click(window, "command1");
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_TRUE(messages.shown.empty());

    clickLine(0);
    type("text2", QStringLiteral("0"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato inserito l'importo"));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text2"));

    messages.shown.clear();
    // A due-date field left empty (as a deletion leaves it) while the amount is typed.
    find<MaskedEdit>(window, "text3")->clear();
    PartyWindowTest::type(window, QStringLiteral("text2"), QStringLiteral("10"), false);
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stata inserita la data"));

    // The refusal leaves the focus in the empty due-date field, which only a date lets go.
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text3"));
    type("text3", QStringLiteral("01032030"));
    messages.shown.clear();
    clickLine(0);
    type("text2", QStringLiteral("10"));
    RemoveStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ScheduleItemRemovedText(false));
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance).size(), 2);
    EXPECT_EQ(shown(window).size(), 1);
}

// Every line of each schedule shows whole up to its last column (the supplier's payment type),
// with the longest name and amount a line holds: nothing cut short, no mark that the line goes
// on to the item's key.
TEST_F(ScheduleChangeWindow, EveryLineShowsWholeUpToItsLastColumn)
{
    ASSERT_EQ(PutPartyAccount("00101", "c", QString::fromUtf8(SampleLongName), {}, {}), 0);
    ASSERT_EQ(PutPartyAccount("00201", "f", QStringLiteral("Forniture Elettriche Forlì Srl"), {}, {}), 0);
    put(ScheduleKind::CustomerRemittance, 4, "00101", -99999999.99, "20300306");
    put(ScheduleKind::CustomerBankReceipt, 1, "00101", 99999999.99, "20300306");
    put(ScheduleKind::Supplier, 2, "00201", -99999999.99, "20300306");
    const struct {
        const char* option;
        int columns;
    } cases[] = {{"Option1", 75}, {"Option2", 75}, {"Option3", 78}};
    auto* lines = find<ListControl>(window, "List1");
    for (const auto& c : cases) {
        list(c.option);
        const QStringList shownLines = shown(window);
        ASSERT_FALSE(shownLines.isEmpty()) << c.option;
        EXPECT_EQ(lines->textElideMode(), Qt::ElideNone);
        for (const QString& line : shownLines) {
            // The part shown, as a line of its own, takes no more room than the list gives a line.
            lines->ListAddItem(line.left(c.columns));
            const QModelIndex added = lines->model()->index(lines->ListCount() - 1, 0);
            EXPECT_LE(lines->sizeHintForIndex(added).width(), lines->viewport()->width()) << line.toStdString();
            lines->ListRemoveItem(lines->ListCount() - 1);
        }
    }
    EXPECT_LE(window->frameGeometry().right(), QGuiApplication::primaryScreen()->availableGeometry().right());
}

// "&Elimina" deletes the item of the selected line and takes only that line away; an item
// another copy deleted meanwhile is said to be so, and the list is filled again without it.
TEST_F(ScheduleChangeWindow, DeletesTheSelectedItem)
{
    put(ScheduleKind::CustomerRemittance, 4, "00100", 50, "20300310");
    list("Option1");
    ASSERT_EQ(shown(window).size(), 3);
    clickLine(0);
    click(window, "Command2");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shown(window).size(), 2);
    EXPECT_TRUE(find<EditField>(window, "text2")->text().isEmpty());
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance).size(), 3);

    clickLine(0);
    RemoveStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000003"));
    click(window, "Command2");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("La scadenza è stata eliminata da un'altra postazione dopo che è stata scelta. L'elenco delle scadenze è "
                             "stato aggiornato."));
    const QStringList left = shown(window);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].mid(51, 24), QStringLiteral("50,00 10/03/2030").rightJustified(24));
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance).size(), 2);
}

// An item another copy changed after the line was clicked (an amount collected on account, a
// revision of its invoice) is neither written over by "&Varia" nor deleted by "&Elimina": each
// says so, and the list shows the item as it is now.
TEST_F(ScheduleChangeWindow, AnItemChangedMeanwhileElsewhereIsNeitherWrittenOverNorDeleted)
{
    for (const char* button : {"command1", "Command2"}) {
        SCOPED_TRACE(button);
        list("Option1");
        clickLine(0);
        type("text3", QStringLiteral("10032030"));
        RewriteStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"),
                                  [](ScheduleItem& item) { item.amount -= 10; });
        messages.shown.clear();
        click(window, button);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("La scadenza è stata modificata da un'altra postazione dopo che è stata scelta: %1. L'elenco delle scadenze "
                                 "è stato aggiornato.")
                      .arg(button == std::string_view("command1") ? "nulla è stato registrato" : "non è stata eliminata"));
        EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance)[0].section(QStringLiteral(" | "), 4, 5),
                  QStringLiteral("%1 | 20300301").arg(button == std::string_view("command1") ? 90 : 80));
        EXPECT_EQ(shown(window)[0].mid(51, 24), QStringLiteral("%1,00 01/03/2030").arg(button == std::string_view("command1") ? 90 : 80).rightJustified(24));
    }
}

} // namespace
