// The collection and payment windows as a bookkeeper types them: a due date chosen from the list
// and its row passed through with Tab keeps the invoice's dates, so "Registra" names the invoice
// with its date and closes that due date; a document date typed and passed through again is the
// one posted.
#include "DocumentWindowFixture.h"

#include "core/windows/lists/ListControl.h"
#include "documents/windows/CollectionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "parties/StoredScheduleItems.h"

#include <functional>
#include <vector>

namespace {

// The collection window with the customer, the payment window with the supplier: what the
// window and its party's items are, and the reference of a credit note of the party.
struct PartyCase {
    const char* what;
    const CollectionWindowDesign& design;
    ScheduleKind schedule;
    const char* party;
    const char* partyCode;
    const char* creditNote;
};

std::vector<PartyCase> partyCases()
{
    return {{"collection", CustomerCollectionWindow(), ScheduleKind::CustomerRemittance, "Società Forlì", "00103", "100020"},
            {"payment", SupplierPaymentWindow(), ScheduleKind::Supplier, "Neri Forniture", "00202", "000020"}};
}

class CollectionWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00202", .name = "Neri Forniture", .level = "f"},
                 {.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
        // Invoice 13 of 17 March in two instalments, for the customer and for the supplier.
        for (const auto& [kind, reference, account] : {std::tuple{ScheduleKind::CustomerRemittance, "100013", "00103"},
                                                       std::tuple{ScheduleKind::Supplier, "000013", "00202"}}) {
            PutScheduleItems(kind, {item("00000001", reference, account, "3004"), item("00000002", reference, account, "3105")});
        }
    }

    // An open item of 305,00 of the invoice of 17 March, due on `due` ("ddmm").
    static ScheduleItem item(const char* key, const char* reference, const char* account, const char* due)
    {
        return {QLatin1String(key), QLatin1String(reference), ymd("1703"), QLatin1String(account), 305, ymd(QLatin1String(due)), {}, {}};
    }
    static QString ymd(const QString& dayMonth) { return year() + dayMonth.mid(2, 2) + dayMonth.left(2); }
    static QString dmy(const char* dayMonth) { return QLatin1String(dayMonth) + u'/' + year(); }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // The customer's due date under `key` settled on `date` ("yyyymmdd"; empty: open again).
    static void settle(const char* key, const QString& date)
    {
        OnSchedule(ScheduleKind::CustomerRemittance, [&](auto& slot, void (*open)(), void (*close)()) {
            open();
            QString indexKey, found;
            ASSERT_EQ(VmxGet(slot.Handle, 0, ReadMode::Equal, QLatin1String(key), indexKey, found, slot.Read), 0);
            slot.Write = slot.Read;
            slot.Write.SettlementDate = date;
            ASSERT_EQ(VmxPut(slot.Handle, found, slot.Write, WriteMode::Replace), 0);
            close();
        });
    }
    // A double click on the list's first line, as the user chooses a due date.
    static void chooseFirstLine(QWidget* window)
    {
        auto* list = find<ListControl>(window, QStringLiteral("List1"));
        ASSERT_GT(list->count(), 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    }
};

TEST_F(CollectionWindows, AChosenDueDatePassedThroughWithTabIsClosedByTheInvoiceItNames)
{
    for (const PartyCase& c : partyCases()) {
        SCOPED_TRACE(c.what);
        auto* window = show(new CollectionWindow(c.design));
        typeDate(window, QStringLiteral("text1"), QStringLiteral("1204"));
        type(window, QStringLiteral("text2"), QStringLiteral("3"));
        // The document date typed, then passed through from the number.
        typeDate(window, QStringLiteral("text3"), QStringLiteral("0504"));
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("text2")), Qt::LeftButton);
        tab();
        ASSERT_EQ(focused(), QStringLiteral("text3"));
        EXPECT_EQ(text(window, QStringLiteral("text3")), dmy("05/04"));
        tab();
        type(window, QStringLiteral("text5"), QString::fromUtf8(c.party));
        type(window, QStringLiteral("text7"), QStringLiteral("Cassa Forlì"));
        tab();
        click(window, "Command5");
        ASSERT_NO_FATAL_FAILURE(chooseFirstLine(window));
        const std::pair<const char*, QString> row[] = {
            {"nfatt(0)", QStringLiteral("13")}, {"dfatt(0)", dmy("17/03")}, {"dscad(0)", dmy("30/04")}, {"impfatt(0)", QStringLiteral("305,00")}};
        for (const auto& [field, shown] : row)
            EXPECT_EQ(text(window, QLatin1String(field)), shown) << field;

        // A click on the invoice number, then Tab through its dates.
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("nfatt(0)")), Qt::LeftButton);
        tab();
        EXPECT_EQ(focused(), QStringLiteral("dfatt(0)"));
        tab();
        EXPECT_EQ(focused(), QStringLiteral("dscad(0)"));
        tab();
        for (const auto& [field, shown] : row)
            EXPECT_EQ(text(window, QLatin1String(field)), shown) << field << " passed through";

        const qsizetype journalBefore = dump("mc").size();
        click(window, "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        const QStringList journal = dump("mc").mid(journalBefore);
        ASSERT_EQ(journal.size(), 2) << journal.join(u'\n').toStdString();
        for (const QString& line : journal)
            EXPECT_EQ(line.split(QStringLiteral(" | ")).value(3), ymd("0504")) << line.toStdString();
        const QStringList partyLine = journal[1].split(QStringLiteral(" | "));
        EXPECT_EQ(partyLine.value(5), QLatin1String(c.partyCode));
        EXPECT_EQ(partyLine.value(10), QLatin1String(c.partyCode) + ymd("1703") + QStringLiteral("000013"));

        // The instalment of 30 April is closed on the registration date, the other stays open.
        const QStringList items = StoredScheduleItems(c.schedule);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].split(QStringLiteral(" | ")).value(6), ymd("1204")) << items[0].toStdString();
        EXPECT_EQ(items[1].split(QStringLiteral(" | ")).value(6), QString()) << items[1].toStdString();
        window->close();
    }
}

// A row chosen from the list whose date the user types over names another invoice than the due
// date chosen: it is a typed row from then on, tied to that due date no more. Another copy settling
// the due date chosen meanwhile does not refuse the collection, which closes what the row now names
// (the other instalment, or nothing when no due date has its invoice date) and says nothing.
TEST_F(CollectionWindows, AChosenRowTypedOverIsATypedRow)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*)> typeOver;
        QString firstSettled;
        QString secondSettled;
    };
    const Case cases[] = {
        {"Data fattura typed over after a click on its day",
         [](QWidget* w) { typeDate(w, QStringLiteral("dfatt(0)"), QStringLiteral("1803")); }, ymd("1104"), QString()},
        {"Scadenza typed over whole after Tab into it",
         [](QWidget* w) {
             QTest::mouseClick(find<QWidget>(w, QStringLiteral("dfatt(0)")), Qt::LeftButton);
             tab();
             ASSERT_EQ(focused(), QStringLiteral("dscad(0)"));
             TypeText(QApplication::focusWidget(), QStringLiteral("3105"));
         },
         ymd("1104"), ymd("1204")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : {"00000001", "00000002"})
            ASSERT_NO_FATAL_FAILURE(settle(key, QString()));
        auto* window = show(new CollectionWindow(CustomerCollectionWindow()));
        typeDate(window, QStringLiteral("text1"), QStringLiteral("1204"));
        type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì"));
        type(window, QStringLiteral("text7"), QStringLiteral("Cassa Forlì"));
        tab();
        click(window, "Command5");
        ASSERT_NO_FATAL_FAILURE(chooseFirstLine(window));
        ASSERT_EQ(text(window, QStringLiteral("dscad(0)")), dmy("30/04"));
        ASSERT_NO_FATAL_FAILURE(c.typeOver(window));
        tab();
        // Another copy collects the instalment of 30 April meanwhile.
        ASSERT_NO_FATAL_FAILURE(settle("00000001", ymd("1104")));
        const qsizetype journalBefore = dump("mc").size();
        click(window, "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        EXPECT_EQ(dump("mc").size(), journalBefore + 2);
        const QStringList items = StoredScheduleItems(ScheduleKind::CustomerRemittance);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].split(QStringLiteral(" | ")).value(6), c.firstSettled) << items[0].toStdString();
        EXPECT_EQ(items[1].split(QStringLiteral(" | ")).value(6), c.secondSettled) << items[1].toStdString();
        window->close();
    }
}

// An invoice date of a row refused as it is left by Tab: the focus stays in it after the box, and
// the due date the Tab was heading for is left as it was, not entered.
TEST_F(CollectionWindows, ARefusedInvoiceDateLeavesTheDueDateAsItWas)
{
    for (const CollectionWindowDesign* design : {&CustomerCollectionWindow(), &SupplierPaymentWindow()}) {
        SCOPED_TRACE(design->name.toStdString());
        auto* window = show(new CollectionWindow(*design));
        typeDate(window, QStringLiteral("text1"), QStringLiteral("1204"));
        typeDate(window, QStringLiteral("dfatt(0)"), QStringLiteral("3102"));
        messages.shown.clear();
        tab();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
        EXPECT_EQ(focused(), QStringLiteral("dfatt(0)"));
        EXPECT_EQ(text(window, QStringLiteral("dscad(0)")), QString());
        messages.shown.clear();
        window->close();
    }
}

// Once a collection is posted, the party's open credit notes are offered in a modal window. The
// collection window closed meanwhile (a script can close it, a person cannot) is left alone when
// the question ends, and the posting stands.
TEST_F(CollectionWindows, AWindowClosedWhileTheCreditNotesAreOfferedIsLeftAlone)
{
    for (const PartyCase& c : partyCases()) {
        SCOPED_TRACE(c.what);
        PutScheduleItem(c.schedule, {QStringLiteral("00000003"), QLatin1String(c.creditNote), ymd("2003"), QLatin1String(c.partyCode),
                                     -20, ymd("3112"), {}, {}});
        auto* window = show(new CollectionWindow(c.design));
        const QPointer<QWidget> alive(window);
        int offered = 0;
        closeWhileShown(c.design.creditNoteWindow, alive, offered);
        typeDate(window, QStringLiteral("text1"), QStringLiteral("1204"));
        type(window, QStringLiteral("text5"), QString::fromUtf8(c.party));
        type(window, QStringLiteral("text7"), QStringLiteral("Cassa Forlì"));
        tab();
        click(window, "Command5");
        ASSERT_NO_FATAL_FAILURE(chooseFirstLine(window));
        ASSERT_EQ(text(window, QStringLiteral("impfatt(0)")), QStringLiteral("305,00"));
        const qsizetype journalBefore = dump("mc").size();
        find<QPushButton>(window, QStringLiteral("command1"))->click();
        EXPECT_EQ(offered, 1);
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(dump("mc").size(), journalBefore + 2);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    }
}

} // namespace
