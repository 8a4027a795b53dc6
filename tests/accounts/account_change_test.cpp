// Changing an account: the warning on a fixed account, a save refused while the field names
// another account, a failed rewrite that logs nothing, and a change made while another copy of the
// program posts to the same account, which loses none of its amounts.
#include "PartiesChart.h"
#include "accounts/AccountChange.h"
#include "core/isam/StatusReport.h"
#include "core/posting/AccountPosting.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"

#include <QFile>

#include <algorithm>

namespace {

// Drives the change of an account in its two steps: ChooseAccountToChange fills a ChosenAccount
// from a name, and SaveAccountChange takes that choice back together with the text of the field,
// the new name and the new opening balance. The outcome is read from the stored account, the boxes
// and beeps gathered in messages, and the event log on disk. A choice stays usable over several
// saves as long as its name follows the renames.
class AccountChange : public PartiesChart {
protected:
    static QByteArray eventLog()
    {
        // A log that can't be opened reads as empty, so a check that a text is absent passes
        // without a log too.
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
};

TEST_F(AccountChange, AFixedAccountWarnsWithItsDefaultNameAndMayBeChanged)
{
    ASSERT_TRUE(PutChartEntry({"00030", "Riservato", "s"}));
    ASSERT_TRUE(PutChartEntry({"00050", "Primo libero", "s"}));
    const struct {
        const char* name;
        const char* code;
        const char* warningEnd;  // nullptr: no warning
    } cases[] = {
        {"Iva vendite", "00012", "L'impostazione originaria è: Iva vendite"},
        {"Riservato", "00030", "L'impostazione originaria è: "},
        {"Primo libero", "00050", nullptr},
    };
    for (const auto& c : cases) {
        // The boxes pile up over the cases; cleared here, the count of one below belongs to this
        // case alone.
        messages.shown.clear();
        ChosenAccount chosen;
        ASSERT_TRUE(ChooseAccountToChange(QString::fromUtf8(c.name), chosen)) << c.name;
        EXPECT_EQ(chosen.code, QLatin1String(c.code));
        if (!c.warningEnd) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_TRUE(messages.shown[0].text.endsWith(QString::fromUtf8(c.warningEnd))) << c.name;
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("ATTENZIONE"));
    }
    // 00022 has a default name and its neighbour 00023 has none, which comes back as an empty
    // string.
    EXPECT_EQ(FixedAccountDefaultName(QStringLiteral("00022")), QStringLiteral("Crediti clienti ric. bancarie"));
    EXPECT_EQ(FixedAccountDefaultName(QStringLiteral("00023")), QString());
}

TEST_F(AccountChange, ASaveGoesOnlyToTheAccountTheFieldNamesAndAFailedRewriteLogsNothing)
{
    ChosenAccount chosen;
    ASSERT_TRUE(ChooseAccountToChange(QStringLiteral("Cassa"), chosen));
    // No text, the beginning of the name and another account's name: none of them names the chosen
    // account in full, so each is refused with one beep.
    const struct {
        const char* field;
    } elsewhere[] = {{""}, {"Cas"}, {"Rossi Mario"}};
    for (const auto& e : elsewhere) {
        const int beeps = messages.beeps;
        EXPECT_EQ(SaveAccountChange({chosen, QString::fromUtf8(e.field), QStringLiteral("Cassa sede"), 5}),
                  AccountChangeResult::AccountField)
            << e.field;
        EXPECT_EQ(messages.beeps - beeps, 1);
    }
    EXPECT_EQ(account(QStringLiteral("00080")).Name, QStringLiteral("Cassa"));

    FaultyDisk disk;
    VmxClose(AccountArchive.Handle);  // the chart opened anew lies on the faulty disk
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle), 0);
    // The disk is full for this one save; the opening before it and the reads after it find room.
    disk.setFull(true);
    EXPECT_EQ(SaveAccountChange({chosen, QStringLiteral("Cassa"), QStringLiteral("Cassa"), 5}), AccountChangeResult::Failed);
    disk.setFull(false);
    EXPECT_FALSE(eventLog().contains("Variata")) << "only the failure is logged";
    EXPECT_EQ(account(QStringLiteral("00080")).OpeningBalance, 0);
    EXPECT_TRUE(std::any_of(messages.shown.begin(), messages.shown.end(),
                            [](const auto& box) { return box.text.endsWith(QStringLiteral("Posizione:  199")); }));
    // The same choice and values now go through, so the failed attempt left nothing behind that
    // blocks a retry.
    EXPECT_EQ(SaveAccountChange({chosen, QStringLiteral("Cassa"), QStringLiteral("Cassa"), 5}), AccountChangeResult::Saved);
    EXPECT_TRUE(eventLog().contains("Variata voce del piano dei conti 00080 Cassa / Cassa\r\n"));
}

// Another copy posts 1,000 amounts of 1 to the account while this one changes its opening balance
// and name again and again: the change keeps every posting and the balance adds up.
TEST_F(AccountChange, AChangeWhileAnotherCopyPostsLosesNoAmount)
{
    ChosenAccount chosen;
    ASSERT_TRUE(ChooseAccountToChange(QStringLiteral("Cassa"), chosen));
    // The copy opens the chart for itself and posts through its own handle.
    const pid_t poster = StartCopy([] {
        if (VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) != 0)
            return false;
        for (int i = 0; i < 1000; ++i) {
            if (!PostAmountsToAccountProgressives(QStringLiteral("00080"), 1, 0))
                return false;
        }
        return true;
    });
    QString field = QStringLiteral("Cassa");
    for (int change = 0; change < 100; ++change) {
        const QString name = change % 2 ? QStringLiteral("Cassa") : QStringLiteral("Cassa sede");
        // Each round renames the account and queues one Yes for its save; the saves above that
        // keep the name queue none.
        messages.answers.push_back(MessageResult::Yes);
        ASSERT_EQ(SaveAccountChange({chosen, field, name, double(change)}), AccountChangeResult::Saved);
        // The next round must start from the name just saved, or its field would no longer name
        // the account and the save would be refused.
        chosen.name = field = name;
    }
    // The totals are read after the copy has ended, as a poster still at work would leave less
    // than 1000.
    ASSERT_TRUE(CopyEndedWell(poster));
    const AccountRecord cassa = account(QStringLiteral("00080"));
    // 1000 postings of 1 make the debit, the last round (change 99) leaves 99 as opening balance,
    // and 99 + 1000 = 1099 closes the account.
    EXPECT_EQ(cassa.ProgressiveDebit, 1000);
    EXPECT_EQ(cassa.OpeningBalance, 99);
    EXPECT_EQ(cassa.ClosingBalance, 1099);
    EXPECT_EQ(account(QStringLiteral("00004")).ProgressiveDebit, 1000) << "its mastro";
}

} // namespace
