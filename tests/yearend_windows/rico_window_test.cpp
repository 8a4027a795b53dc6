// "Ricostruzione progressivi" used through its controls on the test company of a fresh data
// directory: "OK" puts right the balances a line deleted alone left wrong, then the window closes.
#include "core/money/Money.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "journal/SingleLineDeletion.h"
#include "journal_windows/JournalWindowFixture.h"
#include "yearend/windows/RICO.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The test makes its own damage: it posts an entry, deletes one of the two lines, and compares the
// balances before and after the window's OK.
class RicoWindow : public JournalWindowTest {
protected:
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(find<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
        QTest::qWait(0);
    }
    // Progressive debit and credit of the account of that name.
    static std::pair<double, double> progressives(const QString& name)
    {
        AccountRecord account;
        QString indexKey, code;
        // Index 1 finds the account by name, and its code comes back as the primary key.
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, account), 0) << name.toStdString();
        return {account.ProgressiveDebit, account.ProgressiveCredit};
    }
};

TEST_F(RicoWindow, OkRebuildsTheBalancesAndClosesTheWindow)
{
    EntryDraft entry;
    entry.registrationDate = QStringLiteral("16/03/") + year();
    entry.documentDate = entry.registrationDate;
    entry.description = QStringLiteral("Rettifica");
    // A debit and a credit of 234.56, on two accounts that can then be checked one by one.
    entry.lines = {{QStringLiteral("Abbuoni su acquisti"), {}, Money::fromCents(23456), {}},
                   {QStringLiteral("Abbuoni su vendite"), {}, {}, Money::fromCents(23456)}};
    entry.rows = GenericEntryRows(entry.lines);
    const auto posted = PostJournalEntry(entry, {223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232, 458, 460, 462, 461, 463});
    ASSERT_TRUE(posted);
    // Both answers are queued before the call, because the deletion asks for them while it runs.
    messages.queueAnswer(MessageResult::Yes);
    messages.queueAnswer(MessageResult::Yes);
    // Key 1 is that of the second line, the credit on "Abbuoni su vendite". The line goes but its
    // 234.56 stays in the progressives, which is the error to put right.
    ASSERT_EQ(DeleteSingleJournalLine(posted->lineKeys[1]), LineDeletion::Deleted);
    EXPECT_EQ(progressives(QStringLiteral("Abbuoni su vendite")), std::pair(0.0, 234.56)) << "left as it was";
    messages.shown.clear();

    // Taken with the wrong balances in place, so that a rebuild started by the cancel button would
    // change the dump.
    const QStringList before = dump("pc");
    QPointer<RICO> cancelled = show(new RICO);
    click(cancelled, "Command2");
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_EQ(dump("pc"), before) << "Annulla reads and writes nothing";

    QPointer<RICO> window = show(new RICO);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ricostruzione progressivi"));
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label1"))->text(), QStringLiteral("Ricostruzione dei progressivi del piano dei conti"));
    EXPECT_EQ(find<QPushButton>(window, QStringLiteral("command1"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(find<QPushButton>(window, QStringLiteral("Command2"))->text(), QStringLiteral("&Annulla"));
    EXPECT_EQ(find<QProgressBar>(window, QStringLiteral("ProgressBar1"))->value(), 0);
    click(window, "command1");
    EXPECT_TRUE(window.isNull()) << "the window closes after the rebuild";
    EXPECT_TRUE(messages.shown.empty()) << "no message closes the run";
    // No line of this account is left, so its credit has to go back to zero: a rebuild that wrote
    // only the accounts found in the journal would leave it at 234.56.
    EXPECT_EQ(progressives(QStringLiteral("Abbuoni su vendite")), std::pair(0.0, 0.0));
    // The other line is still in the journal, so its debit must come through the rebuild neither
    // lost nor doubled.
    EXPECT_EQ(progressives(QStringLiteral("Abbuoni su acquisti")), std::pair(234.56, 0.0));
    EXPECT_EQ(progressives(QStringLiteral("Ricavi")), std::pair(234.56, 0.0)) << "the mastro of the line left";
}

} // namespace
