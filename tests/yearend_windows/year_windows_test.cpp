// The windows of the new year and of the register counters, used through their controls on the
// test company of a fresh data directory.
#include "core/windows/fields/NumericEdit.h"
#include "journal_windows/JournalWindowFixture.h"
#include "yearend/OtherYear.h"
#include "yearend/windows/APANNO.h"
#include "yearend/windows/PROGRES.h"
#include "yearend/windows/TRAPA.h"
#include "yearend/windows/agg.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The tests prepare counters or years directly in the archives, act through the windows, then read
// the archives again, so what a window shows and what it stores are checked apart.
class YearWindows : public JournalWindowTest {
protected:
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(find<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
        QTest::qWait(0);
    }
    // Replaces the whole record: a text left out is stored as empty, so a test that only moves the
    // number has to pass the text again.
    static void putCounter(const QString& name, int value, const QString& text = {})
    {
        CounterRecord counter;
        counter.Value = value;
        counter.Text = text;
        ASSERT_EQ(VmxPut(CounterArchive.Handle, name, counter, WriteMode::Write), 0);
    }
    static CounterRecord counter(const QString& name)
    {
        CounterRecord found;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, found), 0);
        return found;
    }
    static QString shown(QWidget* window, const QString& name) { return find<QLineEdit>(window, name)->text(); }
};

TEST_F(YearWindows, RegisterCountersShowTheNumbersAndThePrintedMonths)
{
    // The number in a counter's name is the index of its control: "co1" shows in Ncorr(1), "prot2"
    // in nprot(2), "regia1" in ria(1), "regiv2" in riv(2). For the last two it is the text that
    // counts, a month from "03", Marzo, to "12", Dicembre.
    putCounter(QStringLiteral("co1"), 5);
    putCounter(QStringLiteral("prot2"), 7);
    putCounter(QStringLiteral("regia1"), 0, QStringLiteral("03"));
    putCounter(QStringLiteral("regiv2"), 0, QStringLiteral("12"));
    const QStringList before = dump("pr");

    QPointer<PROGRES> window = show(new PROGRES);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Progressivi contabili"));
    EXPECT_EQ(shown(window, QStringLiteral("Ncorr(1)")), QStringLiteral("5"));
    EXPECT_EQ(shown(window, QStringLiteral("nprot(2)")), QStringLiteral("7"));
    // No "prot9" is put by this test; the field shows 0 and not an empty text.
    EXPECT_EQ(shown(window, QStringLiteral("nprot(9)")), QStringLiteral("0"));
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("ria(1)"))->text(), QStringLiteral("Marzo"));
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("riv(1)"))->text(), QString());
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("riv(2)"))->text(), QStringLiteral("Dicembre"));
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label2"))->text(), QString()) << "never \"//\"";
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label3(0)"))->text(), QStringLiteral("1"));
    // The numbers cannot be typed over until Command1 is clicked, as the next test does.
    EXPECT_TRUE(find<QLineEdit>(window, QStringLiteral("nprot(2)"))->isReadOnly());
    click(window, "command2");
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(dump("pr"), before) << "OK without a change writes nothing";

    // The text of this counter is a date as "yyyymmdd", which the label turns into day, month and
    // year.
    putCounter(QStringLiteral("giornale"), 40, QStringLiteral("20110315"));
    QPointer<PROGRES> again = show(new PROGRES);
    EXPECT_EQ(find<QLabel>(again, QStringLiteral("Label2"))->text(), QStringLiteral("15/03/2011"));
    again->close();
}

TEST_F(YearWindows, RegisterCountersStoreOnlyTheNumbersChanged)
{
    putCounter(QStringLiteral("prot2"), 7, QStringLiteral("testo"));
    putCounter(QStringLiteral("co3"), 4);
    QPointer<PROGRES> window = show(new PROGRES);
    // Opens the fields to typing and disables itself.
    click(window, "Command1");
    EXPECT_FALSE(find<QPushButton>(window, QStringLiteral("Command1"))->isEnabled());
    EXPECT_FALSE(find<QLineEdit>(window, QStringLiteral("nprot(2)"))->isReadOnly());
    // Zero is a number like the others: going from 7 to 0 counts as a change to store.
    type(window, QStringLiteral("nprot(2)"), QStringLiteral("0"));
    type(window, QStringLiteral("Ncorr(3)"), QStringLiteral("123456-,"));  // five digits at most, no sign, no decimals
    EXPECT_EQ(shown(window, QStringLiteral("Ncorr(3)")), QStringLiteral("12345"));
    // Meanwhile another copy gives out protocol 8 of register 2.
    putCounter(QStringLiteral("prot2"), 8, QStringLiteral("testo"));
    // The window was loaded with 7 and the counter now holds 8, so the store is refused as a
    // whole: "co3", which nobody else touched, keeps its 4 too.
    click(window, "command2");
    ASSERT_FALSE(window.isNull()) << "the window stays open";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("protocollo del registro Iva 2"))) << messages.shown[0].text.toStdString();
    // The field now shows the number found in the archive, so the next OK starts from 8 and can go
    // through.
    EXPECT_EQ(shown(window, QStringLiteral("nprot(2)")), QStringLiteral("8"));
    EXPECT_EQ(counter(QStringLiteral("co3")).Value, 4) << "nothing stored";

    // Only this field is typed again, as the refusal replaced its text. The 12345 in Ncorr(3) is
    // still there and is stored by the same click.
    type(window, QStringLiteral("nprot(2)"), QStringLiteral("0"));
    click(window, "command2");
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(counter(QStringLiteral("prot2")).Value, 0);
    // Storing a number leaves the text of its record as it was.
    EXPECT_EQ(counter(QStringLiteral("prot2")).Text, QStringLiteral("testo"));
    EXPECT_EQ(counter(QStringLiteral("co3")).Value, 12345);
}

TEST_F(YearWindows, TheYearEndWindowsRefuseWhatTheyCannotDo)
{
    const QString next = QString::number(year().toInt() + 1);
    QPointer<APANNO> create = show(new APANNO);
    EXPECT_EQ(find<QLabel>(create, QStringLiteral("Label1"))->text(), QStringLiteral("Nuovo anno contabile ") + next);
    click(create, "command1");
    EXPECT_TRUE(create.isNull());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(YearExists(next));
    // Making the new year does not move the program into it: the windows below still work on the
    // old one.
    EXPECT_EQ(CurrentYear, year());
    // The year now exists, so the same click ends in a message; the window closes all the same.
    QPointer<APANNO> twice = show(new APANNO);
    click(twice, "command1");
    EXPECT_TRUE(twice.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Archivi già aperti"));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    messages.shown.clear();

    // The chosen year has no year before it.
    QPointer<agg> balances = show(new agg);
    EXPECT_EQ(find<QLabel>(balances, QStringLiteral("Label2"))->text(), QString::number(year().toInt() - 1));
    EXPECT_EQ(find<QLabel>(balances, QStringLiteral("Label4"))->text(), year());
    click(balances, "command1");
    EXPECT_TRUE(balances.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Archivi anno precedente non presenti"));
    messages.shown.clear();

    // No answer is queued here: the missing year is found before the confirmation is asked, so the
    // refusal is the only message.
    QPointer<TRAPA> transfer = show(new TRAPA);
    click(transfer, "command1");
    EXPECT_TRUE(transfer.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Archivi anno precedente non presenti"));
    messages.shown.clear();

    // In the new year: "No" leaves the window open and the year as it was; "Yes" transfers, once.
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), next));
    // The company is now open in the year made above, whose year before is the one the test
    // started in, so the transfer gets as far as its question.
    QPointer<TRAPA> confirmed = show(new TRAPA);
    EXPECT_EQ(find<QLabel>(confirmed, QStringLiteral("Label6"))->text(), next);
    // Queued before the click, because the window asks its question while the click is being
    // handled.
    messages.queueAnswer(MessageResult::No);
    click(confirmed, "command1");
    ASSERT_FALSE(confirmed.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Conferma l'operazione."));
    EXPECT_EQ(messages.shown[0].style, 292);
    // Reads the status record from the archive at each call, so the same check serves before and
    // after the transfer.
    const auto transferred = [] {
        YearStatusRecord status;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(YearStatusArchive.Handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, status), 0);
        return status.OpenItemsTransferred;
    };
    // After "No" the mark is still empty, so the same window can be clicked again.
    EXPECT_EQ(transferred(), QString());
    messages.queueAnswer(MessageResult::Yes);
    click(confirmed, "command1");
    EXPECT_TRUE(confirmed.isNull());
    // The mark left by the transfer; the window opened next finds it and refuses without asking
    // for confirmation.
    EXPECT_EQ(transferred(), QStringLiteral("n"));
    messages.shown.clear();
    QPointer<TRAPA> refused = show(new TRAPA);
    click(refused, "command1");
    EXPECT_TRUE(refused.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Operazione già effettuata"));
}

} // namespace
