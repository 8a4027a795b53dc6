/*
 * Fills the account archive with chart entries for tests. PutChartEntry turns a short entry into a
 * full record, deriving parent codes, closing balance and tagged names from its level and amounts,
 * and PutSampleParties feeds it a fixed list. Both report failure by returning false.
 */
#include "support/ChartEntries.h"

#include "core/archives/ProgramArchives.h"

namespace {

struct Parents {
    const char* mastro;
    const char* conto;
};

// Any level not named here, such as "s", falls through to the last pair.
Parents fixedParents(const QString& level)
{
    if (level == QLatin1String("c"))
        return {"00001", "00005"};
    if (level == QLatin1String("f"))
        return {"00002", "00006"};
    if (level == QLatin1String("ag"))
        return {"00002", "00007"};
    return {"00004", "00010"};
}

} // namespace

bool PutChartEntry(const ChartEntry& entry)
{
    const Parents parents = fixedParents(entry.level);
    // These levels keep an empty conto when the entry gives none, yet an empty mastro is still
    // filled in: a bare "cc" entry gets mastro 00004 and no conto.
    const bool chartLevel = entry.level == QLatin1String("m") || entry.level == QLatin1String("cc");
    const bool party = entry.level == QLatin1String("c") || entry.level == QLatin1String("f");
    AccountRecord account;
    account.Name = entry.name;
    account.Town = entry.town;
    account.Level = entry.level;
    account.Nature = QStringLiteral("p");
    account.MastroCode = entry.mastro.isEmpty() ? QString::fromLatin1(parents.mastro) : entry.mastro;
    account.ContoCode = entry.conto.isEmpty() && !chartLevel ? QString::fromLatin1(parents.conto) : entry.conto;
    account.OpeningBalance = entry.opening;
    account.ProgressiveDebit = entry.debit;
    account.ProgressiveCredit = entry.credit;
    // Debits add and credits subtract: opening 100, debit 50 and credit 30 close at 120.
    account.ClosingBalance = entry.opening + entry.debit - entry.credit;
    account.PaymentTerms = entry.paymentTerms;
    // The level prefixes the name, with "x" for both chart levels, so "Alfa Srl" at level "c"
    // becomes "cAlfa Srl" here and "cfAlfa Srl" in the group name below.
    account.TypeTaggedName = (chartLevel ? QStringLiteral("x") : entry.level) + entry.name;
    account.GroupTaggedName = (party ? QStringLiteral("cf") : QStringLiteral("ss")) + entry.name;
    return VmxPut(AccountArchive.Handle, entry.code, account, WriteMode::Write) == ArchiveStatus::Ok;
}

bool PutSampleParties()
{
    // Rows give code, name, level and town; parents come from the level, and amounts are left at
    // their defaults.
    for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
             {"00051", "Alfa Srl", "c", "Milano"},
             {"00052", "Bianchi & Figli", "c", "Torino"},
             {"00053", "Rossi Mario", "c", "Roma"},
             {"00054", "Rossini Ugo", "c", "Pesaro"},
             {"00055", "Verdi Spa", "c", "Napoli"},
             {"00056", SampleLongName, "c", "Bari"},
             {"00060", "Acme Forniture", "f", "Bologna"},
             {"00061", "Beta Ricambi", "f", "Genova"},
             {"00062", "Delta Srl", "f", "Firenze"},
             {"00070", "Agente Nord", "ag", ""},
             {"00071", "Agente Sud", "ag", ""},
             {"00080", "Cassa", "s", ""},
         }) {
        // Stops at the first failed write; entries already written stay in the archive.
        if (!PutChartEntry(entry))
            return false;
    }
    return true;
}
