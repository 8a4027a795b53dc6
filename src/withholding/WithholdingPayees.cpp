/*
 * Finds the accounts that can be payees by their type and turns them into list lines and back.
 */
#include "withholding/WithholdingPayees.h"

#include "accounts/AccountLookup.h"
#include "accounts/ChartScan.h"
#include "core/archives/ProgramArchives.h"

namespace {

bool isPayeeType(const QString& type)
{
    return type == QLatin1String("f") || type == QLatin1String("ag");
}

} // namespace

bool FindWithholdingPayee(const QString& name, QString& code)
{
    // The type is tested after a successful look-up because it comes from the buffer that look-up
    // fills; `code` counts only when the result is true.
    return FindAccountByName(name, code) == 0 && isPayeeType(AccountArchive.Read.Level);
}

bool IsWithholdingPayee(const QString& name)
{
    QString code;
    return FindWithholdingPayee(name, code);
}

std::vector<WithholdingPayee> WithholdingPayees()
{
    std::vector<WithholdingPayee> payees;
    static constexpr int Members[] = {1, 7};
    ScanChart(1, QString(), [&](const QString& code, const AccountRecord& account) {
        if (isPayeeType(account.Level))
            payees.push_back({account.Name, code});
        return true;
    }, Members);
    return payees;
}

QString PayeeListText(const WithholdingPayee& payee)
{
    return payee.name + QString(30, u' ') + payee.code;
}

QString PayeeCodeOfListText(const QString& text)
{
    // Relies on codes of five characters; a shorter one would come back with blanks in front.
    return text.right(5);
}
