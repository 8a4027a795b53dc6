// The list of most-used accounts: what is listed and in which order, adding (once per account,
// postable accounts only), removing, and the count raised under the entry's lock by several copies.
#include "PartiesChart.h"
#include "accounts/FrequentAccounts.h"
#include "core/archives/ArchiveOpenClose.h"
#include "support/ProgramCopies.h"

#include <algorithm>

namespace {

class FrequentList : public PartiesChart {
protected:
    static FrequentAddResult add(const char* name)
    {
        QString listed;
        return AddFrequentAccount(QString::fromUtf8(name), listed);
    }

    static QStringList listed()
    {
        QStringList lines;
        for (const FrequentAccount& entry : FrequentAccounts())
            lines << entry.code + u' ' + entry.name + u' ' + QString::number(entry.useCount);
        return lines;
    }

    static void putCount(const QString& code, double count)
    {
        OpenFrequentAccountsArchive();
        FrequentAccountRecord entry;
        entry.useCount = count;
        ASSERT_EQ(VmxPut(FrequentAccountsArchive.Handle, code, entry, WriteMode::Write), 0);
        CloseFrequentAccountsArchive();
    }
};

TEST_F(FrequentList, AddingListsPostableAccountsOnceInCodeOrderWithTheirPresentNames)
{
    const struct {
        const char* name;
        FrequentAddResult result;
    } cases[] = {
        {"Rossi Mario", FrequentAddResult::Added},
        {"Cassa", FrequentAddResult::Added},
        {"Bianchi & Figli", FrequentAddResult::Added},
        {"Agente Sud", FrequentAddResult::Added},
        {"Costi", FrequentAddResult::NotPostable},          // a mastro
        {"Costi diversi", FrequentAddResult::NotPostable},  // a conto
        {"Rossi", FrequentAddResult::NotInChart},
        {"", FrequentAddResult::NotInChart},
    };
    for (const auto& c : cases)
        EXPECT_EQ(add(c.name), c.result) << c.name;
    EXPECT_TRUE(messages.shown.empty());

    CountFrequentChoice(QStringLiteral("00053"));
    CountFrequentChoice(QStringLiteral("00053"));
    EXPECT_EQ(add("Rossi Mario"), FrequentAddResult::AlreadyListed);
    EXPECT_TRUE(messages.shown.empty()) << "an account already listed is no error";

    // A renamed account shows its new name; a deleted one is not listed but stays stored.
    PutChartEntry({"00052", "Bianchi e Figli", "c", "Torino"});
    VmxDelete(AccountArchive.Handle, QStringLiteral("00071"));
    EXPECT_EQ(listed(), (QStringList{"00052 Bianchi e Figli 0", "00053 Rossi Mario 2", "00080 Cassa 0"}));
    EXPECT_TRUE(RemoveFrequentAccount(QStringLiteral("Cassa")));
    EXPECT_FALSE(RemoveFrequentAccount(QStringLiteral("Cassa"))) << "the name is in the chart, the entry gone";
    EXPECT_EQ(listed(), (QStringList{"00052 Bianchi e Figli 0", "00053 Rossi Mario 2"}));
}

TEST_F(FrequentList, AMissingListIsReportedAndNothingIsAdded)
{
    VmxKill(ArchiveFullName(ArchiveDefs::FrequentAccountsArchive));
    EXPECT_EQ(add("Cassa"), FrequentAddResult::Failed);
    EXPECT_TRUE(FrequentAccounts().empty());
    EXPECT_FALSE(CountFrequentChoice(QStringLiteral("00080")));
    EXPECT_TRUE(std::any_of(messages.shown.begin(), messages.shown.end(),
                            [](const auto& box) { return box.text.contains(QStringLiteral("facil.")); }));
}

// Eight copies of the program choose one account fifty times each at the same time.
TEST_F(FrequentList, EveryChoiceOfEveryCopyCounts)
{
    ASSERT_EQ(add("Cassa"), FrequentAddResult::Added);
    putCount(QStringLiteral("00080"), 0);
    const int failed = RunInCopies(8, [](int) {
        for (int i = 0; i < 50; ++i) {
            if (!CountFrequentChoice(QStringLiteral("00080")))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(listed(), QStringList{"00080 Cassa 400"});
}

} // namespace
