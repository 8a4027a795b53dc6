/*
 * Searches one type of account by pattern and turns each hit into a fixed-width list line, from
 * which the name can later be cut out again. Name width and ampersand doubling must therefore
 * agree in both directions.
 */
#include "accounts/CustomerSupplierSearch.h"

#include "accounts/ChartScan.h"
#include "core/text/ListText.h"
#include "core/text/TextPattern.h"

namespace {

// A text in a column of `width` characters; a longer one leaves the column's last blank free.
QString column(const QString& text, int width, int longest)
{
    return text.left(longest).leftJustified(width);
}

} // namespace

QString CustomerSupplierLine(const AccountRecord& account)
{
    // Doubling comes after padding, so the columns are measured on the text as it was before
    // doubling.
    return DoubledAmpersands(column(account.Name, 31, 30) + column(account.Address, 31, 30) + column(account.Town, 26, 26));
}

QString ChosenCustomerSupplierName(const QString& line)
{
    // Ampersands are made single before the cut; otherwise each doubled one would push a character
    // of the name out of the 30.
    return SingledAmpersands(line).left(30);
}

QStringList FindCustomersOrSuppliers(const QString& type, const QString& pattern)
{
    QStringList lines;
    if (pattern.isEmpty())
        return lines;
    const std::optional<TextPattern> wanted = TextPattern::parse(pattern.toUpper());
    if (!wanted)
        return lines;
    ScanChart(7, type, [&](const QString&, const AccountRecord& account) {
        if (account.Level != type)
            return false;
        for (const QString* field : {&account.Name, &account.NameLine2, &account.Address, &account.Town}) {
            if (wanted->matches(field->toUpper())) {
                lines << CustomerSupplierLine(account);
                // One matching field is enough, so an account is listed once.
                break;
            }
        }
        return true;
    });
    return lines;
}
