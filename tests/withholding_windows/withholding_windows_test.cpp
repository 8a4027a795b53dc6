// The withholding windows as a user works them where another copy of the program or the disk gets
// in the way: a registration whose write fails keeps what was typed and takes no number, and a
// deletion of a registration another copy deleted meanwhile says so and shows the list afresh.
#include "journal_windows/JournalWindowFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "support/ChartEntries.h"
#include "support/FaultyDisk.h"
#include "withholding/WithholdingRecords.h"
#include "withholding/WithholdingRegistration.h"
#include "withholding/windows/ANNRA.h"
#include "withholding/windows/REGRA.h"

#include <QPushButton>
#include <sqlite3.h>

namespace {

class WithholdingWindows : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        TodayText = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));  // as the start-up sets it
        ASSERT_TRUE(PutChartEntry({.code = "00110", .name = "Fornitore Srl", .level = "f"}));
    }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(find<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
    }
    static void enter(QWidget* window, const char* name, const QString& text)
    {
        type(window, QLatin1String(name), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static QString text(QWidget* window, const char* name) { return find<QLineEdit>(window, QLatin1String(name))->text(); }
    static void registerFee(const char* date)
    {
        const WithholdingPayment fee{.date = QLatin1String(date) + year(),
                                     .payeeName = QStringLiteral("Fornitore Srl"),
                                     .subject = Money::fromCents(100000),
                                     .notSubject = Money(),
                                     .ratePercent = 20,
                                     .withholding = Money::fromCents(20000),
                                     .paid = Money::fromCents(80000),
                                     .reason = QString()};
        ASSERT_EQ(RegisterWithholdingPayment(fee), WithholdingRegistrationResult::Written);
    }

    FaultyDisk disk;  // under every archive the test opens
};

TEST_F(WithholdingWindows, AFailedRegistrationKeepsTheFieldsAndTakesNoNumber)
{
    registerFee("01/02/");
    auto* window = show(new REGRA);
    enter(window, "text50", QStringLiteral("Fornitore Srl"));
    enter(window, "text2", QStringLiteral("500"));
    enter(window, "text6", QStringLiteral("Parcella"));
    EXPECT_EQ(text(window, "text7"), QStringLiteral("400,00"));
    disk.failWrite(1, SQLITE_FULL);
    click(window, "command1");
    disk.failWrite(0, SQLITE_OK);
    ASSERT_FALSE(messages.shown.empty());  // the failure is reported
    EXPECT_EQ(text(window, "text50"), QStringLiteral("Fornitore Srl"));
    EXPECT_EQ(text(window, "text2"), QStringLiteral("500,00"));
    EXPECT_EQ(text(window, "text6"), QStringLiteral("Parcella"));
    EXPECT_EQ(dump("ra").size(), 2);
    messages.shown.clear();
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    const QStringList stored = dump("ra");
    ASSERT_EQ(stored.size(), 3);
    EXPECT_TRUE(stored[2].startsWith(QStringLiteral("00000002 |"))) << stored[2].toStdString();  // the number not lost
    EXPECT_TRUE(text(window, "text50").isEmpty());
    window->close();
}

// What "Registra" stores is what the window shows: a date refused as it is left (by Tab, a click on
// the supplier or on an amount) and corrected, a rate typed over the proposal and the last amount
// typed, not left before the confirm, clicked or pressed by its key: the first press shows the
// withholding and the amount paid of the amounts typed and stores nothing; the second stores them.
TEST_F(WithholdingWindows, TheRegistrationStoresTheAmountsShownAfterARefusedDate)
{
    const RefusedMove refusedMoves[] = {
        {"Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab); }},
        {"a click on the supplier", [](QWidget* window, QWidget*) {
             QTest::mouseClick(find<QLineEdit>(window, QStringLiteral("text50")), Qt::LeftButton);
         }},
        {"a click on an amount", [](QWidget* window, QWidget*) {
             QTest::mouseClick(find<QLineEdit>(window, QStringLiteral("text3")), Qt::LeftButton);
         }},
    };
    int stored = 1;
    for (const auto& move : refusedMoves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+R" : ", a click on Registra"));
            auto* window = show(new REGRA);
            type(window, QStringLiteral("text1"), QStringLiteral("3213") + year());
            expectDateRefused(window, find<QLineEdit>(window, QStringLiteral("text1")), move);
            if (HasFatalFailure())
                return;
            type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
            type(window, QStringLiteral("text50"), QStringLiteral("Fornitore Srl"));
            type(window, QStringLiteral("text2"), QStringLiteral("1000"));
            type(window, QStringLiteral("text4"), QStringLiteral("10"));
            type(window, QStringLiteral("text3"), QStringLiteral("50"));
            pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
            EXPECT_EQ(messages.texts(), QStringList{FiguresWorkedOutText()});
            EXPECT_EQ(text(window, "text5"), QStringLiteral("100,00"));
            EXPECT_EQ(text(window, "text7"), QStringLiteral("950,00"));
            EXPECT_EQ(dump("ra").size(), stored) << "stored at the first press";
            messages.shown.clear();
            pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            const QStringList lines = dump("ra");
            ASSERT_EQ(lines.size(), 1 + stored++);
            EXPECT_TRUE(lines.back().contains(year() + QStringLiteral("0315"))) << lines.back().toStdString();
            EXPECT_TRUE(lines.back().contains(QStringLiteral("| 1000 | 50 | 10 | 100 | 950 |"))) << lines.back().toStdString();
            window->close();
            if (HasFailure())
                return;
        }
    }
}

// "Registra" with what a registration needs missing writes nothing and says what is missing, once,
// at the field to fill.
TEST_F(WithholdingWindows, ARegistrationLackingWhatItNeedsSaysWhat)
{
    const struct {
        const char* supplier;
        const char* subject;
        const char* rate;
        const char* message;
        const char* field;
    } cases[] = {
        {"", "500", "20", "NON E' STATO INSERITO IL FORNITORE", "text50"},
        {"Fornitore Srl", "", "20", "NON E' STATO INSERITO L'IMPORTO SOGGETTO A RITENUTA", "text2"},
        {"Fornitore Srl", "500", "0", "NON E' STATA INSERITA LA PERCENTUALE DELLA RITENUTA", "text4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto* window = show(new REGRA);
        type(window, QStringLiteral("text50"), QLatin1String(c.supplier));
        type(window, QStringLiteral("text2"), QLatin1String(c.subject));
        type(window, QStringLiteral("text4"), QLatin1String(c.rate));
        messages.shown.clear();
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.field));
        EXPECT_EQ(dump("ra").size(), 1);
        window->close();
    }
}

TEST_F(WithholdingWindows, ARegistrationAnotherCopyDeletedIsSaidAndTheListShownAfresh)
{
    registerFee("01/02/");
    registerFee("01/03/");
    auto* window = show(new ANNRA);
    QTest::mouseClick(find<QLineEdit>(window, QStringLiteral("text1")), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* list = find<ListControl>(window, QStringLiteral("List1"));
    ASSERT_EQ(list->ListCount(), 2);
    list->setListSelectedIndex(0);
    ASSERT_EQ(DeleteWithholdingRegistration(QStringLiteral("00000001")), WithholdingDeletion::Deleted);  // another copy
    messages.queueAnswer(MessageResult::Yes);
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Cancellare la registrazione selezionata?"));
    EXPECT_EQ(messages.shown[1].style, MessageStyle::Exclamation);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("La registrazione selezionata è stata già cancellata da un'altra postazione"));
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_TRUE(list->ListItemText(0).endsWith(QStringLiteral("00000002")));
    EXPECT_EQ(dump("ra").size(), 2);
    window->close();
}

} // namespace
