/*
 * Turns a name and amounts entered by hand into a row of a yearly list. CheckManualRowName fills
 * the name, VAT number and tax code of a handover, the amounts are put there separately, and
 * ManualListRow then builds the row from it.
 */
#include "lists/ManualRows.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"
#include "core/text/ListText.h"

ManualNameCheck CheckManualRowName(AnnualListKind kind, const QString& name, ManualRowHandover& handover)
{
    if (name.isEmpty())
        return ManualNameCheck::Empty;
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return ManualNameCheck::Refused;
    // The name search leaves the account it found in AccountArchive.Read, so the checks below must
    // come before another read of that archive.
    const AccountRecord& account = AccountArchive.Read;
    const bool ofTheList = kind == AnnualListKind::Customers ? account.Level == QLatin1String("c")
                                                             : account.Level == QLatin1String("f") || account.Level == QLatin1String("ag");
    if (!ofTheList)
        return ManualNameCheck::Refused;
    if (account.VatNumber.isEmpty())
        return ManualNameCheck::NoVatNumber;
    // Reached only after every check, so a refused name leaves the handover as it was. The name is
    // the account's own, not the text typed.
    handover.name = account.Name;
    handover.vatNumber = account.VatNumber;
    handover.taxCode = account.TaxCode;
    return ManualNameCheck::Accepted;
}

QString ManualAmountText(Money amount)
{
    const qint64 cents = amount.cents();
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 fraction = (cents < 0 ? -cents : cents) % 100;
    // The sign is taken from the cents, as the whole part loses it: -25 cents has a whole part of
    // 0 and gives "-0.25".
    QString text = (cents < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(whole);
    if (fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        // 125050 cents leave "50", cut to "5" for " 1250.5", while 5 cents leave "05" and give "
        // 0.05". One cut is enough, as "00" does not get here.
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return text;
}

AnnualListRow ManualListRow(AnnualListKind kind, const ManualRowHandover& handover, bool withoutTaxCode)
{
    AnnualListRow row;
    row.cells = {DoubledAmpersands(handover.name), handover.vatNumber, withoutTaxCode ? QString() : handover.taxCode};
    for (int i = 0; i < AmountCellCount(kind); ++i)
        row.cells += ManualAmountText(handover.amounts[std::size_t(i)]);
    row.cells += QString();
    return row;
}

ManualRowHandover& TheManualRowHandover()
{
    static ManualRowHandover handover;
    return handover;
}
