/*
 * Builds the fixed-width lines of the label list from a scan of the chart of accounts, recovers
 * the account code from such a line, and turns codes into address texts. The code at the line's
 * end is the link between the two steps.
 */
#include "office/labels/LabelNames.h"

#include "accounts/AccountLookup.h"
#include "accounts/ChartScan.h"
#include "core/archives/ProgramArchives.h"

#include <array>

namespace {

constexpr int ColumnWidth = 31;
constexpr int CodeLength = 5;
const QString GapBeforeCode(50, u' ');

// Name, address, town and type: what the list reads of an account.
constexpr std::array<int, 4> ListMembers = {1, 2, 3, 7};

QString column(const QString& text)
{
    return text.left(ColumnWidth - 1).leftJustified(ColumnWidth);
}

} // namespace

QString LabelListLine(const AccountRecord& account, const QString& code)
{
    return column(account.Name) + column(account.Address) + account.Town + GapBeforeCode + code;
}

// Works only while codes have exactly five characters and nothing follows them on the line.
QString AccountCodeOfListLine(const QString& line)
{
    return line.right(CodeLength);
}

QStringList ReadLabelNames(const QString& level)
{
    QStringList lines;
    ScanChart(
        1, QString(),
        [&](const QString& code, const AccountRecord& account) {
            if (account.Level == level)
                lines << LabelListLine(account, code);
            return true;
        },
        ListMembers);
    return lines;
}

QString AddressLabelText(const AccountRecord& account)
{
    QString text = account.Name;
    if (!account.NameLine2.isEmpty())
        text += u'\r' + account.NameLine2;
    return text + u'\r' + account.Address + u'\r' + account.PostalCode + u' ' + account.Town + u' ' + account.Province;
}

// Two codes with three copies give six texts, the first account's three before the second's.
std::vector<QString> BuildAddressLabelTexts(const QStringList& codes, int copies)
{
    std::vector<QString> texts;
    for (const QString& code : codes) {
        if (FindAccountByCode(code) != ArchiveStatus::Ok)
            continue;
        const QString text = AddressLabelText(AccountArchive.Read);
        // A negative count is raised to 0 first, as it would become a huge number when converted
        // to size_t.
        texts.insert(texts.end(), std::size_t(std::max(0, copies)), text);
    }
    return texts;
}
