// The collection and payment windows store what they show: the counter-account the party brings,
// typed over, stays as typed through a refused move; an amount typed that the rows do not make up
// is refused as out of balance; the invoice chosen for an on-account collection stays chosen.
#include "DocumentWindowFixture.h"

#include "core/windows/lists/ListControl.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/windows/CollectionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/OnAccountWindow.h"
#include "parties/StoredScheduleItems.h"

namespace {

class CollectionStoresWhatIsShown : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00302", .name = "Banca Forlì", .level = "s", .mastro = "00003", .conto = "00009"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
        // Invoices 13 and 14 of 17 March of the customer, one item each.
        PutScheduleItems(ScheduleKind::CustomerRemittance,
                         {{QStringLiteral("00000001"), QStringLiteral("100013"), year() + QStringLiteral("0317"), QStringLiteral("00103"), 305,
                           year() + QStringLiteral("0430"), {}, {}},
                          {QStringLiteral("00000002"), QStringLiteral("100014"), year() + QStringLiteral("0317"), QStringLiteral("00103"), 500,
                           year() + QStringLiteral("0531"), {}, {}}});
    }

    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // The header of a collection of number `number` from "Società Forlì" on 12 April.
    void typeHeader(QWidget* window, int number)
    {
        typeDate(window, QStringLiteral("text1"), QStringLiteral("1204"));
        type(window, QStringLiteral("text2"), QString::number(number));
        type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì"));
        tab();
    }

    void confirm(QWidget* window, bool byKey)
    {
        if (!byKey) {
            click(window, "command1");
            return;
        }
        // A button pressed by its key shows down a moment before it acts.
        const QPointer<QPushButton> button = find<QPushButton>(window, QStringLiteral("command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button || !button->isDown(); }));
    }

    // A collection from the customer on "Cassa Forlì", which the next one proposes.
    void postOnCassa(int number)
    {
        auto* window = show(new CollectionWindow(CustomerCollectionWindow()));
        typeHeader(window, number);
        type(window, QStringLiteral("text7"), QStringLiteral("Cassa Forlì"));
        type(window, QStringLiteral("nfatt(0)"), QStringLiteral("13"));
        type(window, QStringLiteral("impfatt(0)"), QStringLiteral("10"));
        tab();
        click(window, "command1");
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        window->close();
    }
};

// The customer brings the counter-account of last time; typed over, a wrong document date refused
// by a click into the customer (or a wrong row date refused by Tab, Shift+Tab or a click), the
// date corrected: the collection is posted on the counter-account typed.
TEST_F(CollectionStoresWhatIsShown, ACounterAccountTypedOverIsPostedAsTyped)
{
    int number = 0;
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> refusals = {
        {"a document date refused by a click into the customer",
         [](QWidget* window) {
             typeDate(window, QStringLiteral("text3"), QStringLiteral("3213"));
             QTest::mouseClick(find<QWidget>(window, QStringLiteral("text5")), Qt::LeftButton);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text3"));
             typeDate(window, QStringLiteral("text3"), QStringLiteral("1204"));
         }},
        {"a row date refused by Tab",
         [](QWidget* window) {
             typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("3213"));
             tab();
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("dfatt(0)"));
             typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("1703"));
         }},
        {"a row date refused by Shift+Tab",
         [](QWidget* window) {
             typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("3213"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("dfatt(0)"));
             typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("1703"));
         }},
    };
    for (const auto& [what, refuse] : refusals) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(what) + (byKey ? ", by its key" : ", clicked"));
            postOnCassa(++number);
            if (HasFailure())
                return;
            auto* window = show(new CollectionWindow(CustomerCollectionWindow()));
            typeHeader(window, ++number);
            ASSERT_EQ(text(window, QStringLiteral("text7")), QStringLiteral("Cassa Forlì"));
            type(window, QStringLiteral("text7"), QStringLiteral("Banca Forlì"));
            type(window, QStringLiteral("nfatt(0)"), QStringLiteral("13"));
            messages.beeps = 0;
            refuse(window);
            EXPECT_EQ(messages.beeps, 1);
            type(window, QStringLiteral("impfatt(0)"), QStringLiteral("100"));
            tab();
            EXPECT_EQ(text(window, QStringLiteral("text7")), QStringLiteral("Banca Forlì"));
            const qsizetype before = dump("mc").size();
            messages.shown.clear();
            confirm(window, byKey);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            const QString lines = dump("mc").mid(before).join(u'\n');
            EXPECT_TRUE(lines.contains(QStringLiteral("| 00302 | 100 | 0 |"))) << lines.toStdString();
            EXPECT_FALSE(lines.contains(QStringLiteral("| 00301 |"))) << lines.toStdString();
            window->close();
        }
    }
}

// The amount typed after the rows, which they do not make up, is refused as out of balance: the
// row's amount not left, left, or left and then a move into it refused; corrected, it is posted.
TEST_F(CollectionStoresWhatIsShown, AnAmountTypedTheRowsDoNotMakeUpIsRefused)
{
    int number = 0;
    enum class Row { NotLeft, Left, MovedIntoRefused };
    for (const Row row : {Row::NotLeft, Row::Left, Row::MovedIntoRefused}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(row == Row::NotLeft ? "the row not left" : row == Row::Left ? "the row left" : "a move into the row refused")
                         + (byKey ? ", by its key" : ", clicked"));
            auto* window = show(new CollectionWindow(CustomerCollectionWindow()));
            typeHeader(window, ++number);
            type(window, QStringLiteral("text7"), QStringLiteral("Cassa Forlì"));
            type(window, QStringLiteral("nfatt(0)"), QStringLiteral("13"));
            type(window, QStringLiteral("impfatt(0)"), QStringLiteral("500"));
            if (row != Row::NotLeft)
                tab();
            // A wrong invoice date refuses a click into the row's amount, then is corrected.
            if (row == Row::MovedIntoRefused) {
                typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("3213"));
                QTest::mouseClick(find<QWidget>(window, QStringLiteral("impfatt(0)")), Qt::LeftButton);
                EXPECT_EQ(focused(), QStringLiteral("dfatt(0)"));
                typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("1703"));
            }
            type(window, QStringLiteral("text6"), QStringLiteral("600"));
            const QStringList before = dump("mc");
            messages.shown.clear();
            confirm(window, byKey);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("SBILANCIO"));
            EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("600,00"));
            EXPECT_EQ(dump("mc"), before);

            type(window, QStringLiteral("text6"), QStringLiteral("500"));
            messages.shown.clear();
            confirm(window, byKey);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            EXPECT_TRUE(dump("mc").mid(before.size()).join(u'\n').contains(QStringLiteral("| 00301 | 500 | 0 |")));
            window->close();
        }
    }
}

// The invoice chosen for an on-account collection stays chosen through a refused move, and the
// collection closes part of it; the residual follows an amount not yet left, shown at the first
// press, which posts nothing, and posted at the second.
TEST_F(CollectionStoresWhatIsShown, TheInvoiceChosenOnAccountStaysChosen)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by its key" : "clicked");
        auto* window = show(new OnAccountWindow(OnAccountCollectionWindow()));
        typeHeader(window, byKey ? 2 : 1);
        auto* list = find<ListControl>(window, QStringLiteral("List1"));
        ASSERT_GT(list->count(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        typeDate(window, QStringLiteral("text3"), QStringLiteral("3213"));
        messages.beeps = 0;
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("text5")), Qt::LeftButton);
        EXPECT_EQ(messages.beeps, 1);
        typeDate(window, QStringLiteral("text3"), QStringLiteral("1204"));
        type(window, QStringLiteral("text7"), QStringLiteral("Cassa Forlì"));
        type(window, QStringLiteral("text6"), QStringLiteral("100"));
        EXPECT_EQ(list->ListSelectedIndex(), 0);
        const qsizetype before = dump("mc").size();
        messages.shown.clear();
        confirm(window, byKey);
        EXPECT_EQ(messages.texts(), QStringList{FiguresWorkedOutText()});
        // The item of 305 less 100, and less 100 again once the first round has posted.
        EXPECT_EQ(text(window, QStringLiteral("text10")), byKey ? QStringLiteral("105,00") : QStringLiteral("205,00"));
        EXPECT_EQ(dump("mc").size(), before);
        messages.shown.clear();
        confirm(window, byKey);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        EXPECT_TRUE(dump("mc").mid(before).join(u'\n').contains(QStringLiteral("| 00301 | 100 | 0 |")));
        window->close();
    }
}

} // namespace
