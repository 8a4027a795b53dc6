/*
 * Supplies the accounts a new chart starts with and turns a table row into the members of an
 * account record. The rows are plain constants; FillFixedAccount decodes one and derives the sort
 * key and tagged names from it. The code itself is not set in the record.
 */
#include "company/FixedAccounts.h"

#include "core/records/AccountRecord.h"

namespace {

// Each mastro or conto stands before the rows that name it as theirs. Positions need not be
// unique: 00012 and 00025 both have 694.
constexpr FixedAccount accounts[] = {
    {"00001", "Crediti", "m", "p", "00001", "", "x", 683},
    {"00002", "Debiti", "m", "p", "00002", "", "x", 684},
    {"00003", "Ricavi", "m", "e", "00003", "", "x", 685},
    {"00004", "Costi", "m", "e", "00004", "", "x", 686},
    {"00005", "Crediti clienti", "cc", "p", "00001", "00005", "x", 687},
    {"00006", "Debiti verso fornitori", "cc", "p", "00002", "00006", "x", 688},
    {"00008", "Imposta Valore Aggiunto", "cc", "p", "00002", "00008", "x", 690},
    {"00009", "Ricavi diversi", "cc", "e", "00003", "00009", "x", 691},
    {"00010", "Costi diversi", "cc", "e", "00004", "00010", "x", 692},
    {"00011", "Iva acquisti", "s", "p", "00002", "00008", "s", 693},
    {"00012", "Iva vendite", "s", "p", "00002", "00008", "s", 694},
    {"00013", "Iva corrispettivi", "s", "p", "00002", "00008", "s", 695},
    {"00014", "Iva indetraibile", "s", "p", "00002", "00008", "s", 696},
    {"00015", "Abbuoni su acquisti", "s", "e", "00003", "00009", "s", 697},
    {"00020", "Abbuoni su vendite", "s", "e", "00004", "00010", "s", 702},
    {"00025", "Iva ad esigibilità differita", "s", "p", "00002", "00008", "s", 694},
};

} // namespace

std::span<const FixedAccount> FixedAccounts()
{
    return accounts;
}

void FillFixedAccount(const FixedAccount& fixed, AccountRecord& account)
{
    const QString code = QString::fromLatin1(fixed.code);
    // UTF-8 because of the accented letter in the name of 00025.
    account.Name = QString::fromUtf8(fixed.name);
    account.Level = QString::fromLatin1(fixed.level);
    account.Nature = QString::fromLatin1(fixed.nature);
    account.MastroCode = QString::fromLatin1(fixed.mastro);
    account.ContoCode = QString::fromLatin1(fixed.conto);
    // Zeros fill the levels an account lacks, so a parent sorts just before its children: mastro
    // 00002 gets 000020000000000, conto 00008 gets 000020000800000 and sottoconto 00011 gets
    // 000020000800011.
    const QString conto = account.ContoCode.isEmpty() ? QStringLiteral("00000") : account.ContoCode;
    const QString own = account.Level == QLatin1String("s") ? code : QStringLiteral("00000");
    account.SortKey = account.MastroCode + conto + own;
    account.TypeTaggedName = QString::fromLatin1(fixed.typeTag) + account.Name;
    account.GroupTaggedName = QStringLiteral("ss") + account.Name;
}
