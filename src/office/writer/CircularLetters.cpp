/*
 * Turns accounts into the fixed-width lines of a chooser and sends one letter per chosen code. The
 * code travels inside the line's text: CircularListLine puts it in the last five characters and
 * CodeOfCircularLine cuts it out again, so the two must change together.
 */
#include "office/writer/CircularLetters.h"

#include "accounts/AccountLookup.h"
#include "accounts/ChartScan.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/PrinterPort.h"

#include <array>

namespace {

constexpr int ColumnWidth = 31;
constexpr int GapBeforeCode = 50;
constexpr int CodeLength = 5;

// Name, address, town and type: what the list reads of an account.
constexpr std::array<int, 4> ListMembers = {1, 2, 3, 7};

} // namespace

QString CircularListLine(const QString& code, const AccountRecord& account)
{
    // leftJustified pads but does not cut: a name over 31 characters shifts the columns after it,
    // yet the code still ends the line.
    return account.Name.leftJustified(ColumnWidth) + account.Address.leftJustified(ColumnWidth) + account.Town
        + QString(GapBeforeCode, u' ') + code.right(CodeLength).rightJustified(CodeLength);
}

QString CodeOfCircularLine(const QString& line)
{
    return line.right(CodeLength).trimmed();
}

QStringList CircularListLines(const QString& type)
{
    QStringList lines;
    ScanChart(
        1, QString(),
        [&](const QString& code, const AccountRecord& account) {
            if (account.Level == type)
                lines << CircularListLine(code, account);
            return true;
        },
        ListMembers);
    return lines;
}

int SendCircularLetters(const QStringList& codes, const std::function<void(const AccountRecord& account)>& print)
{
    int sent = 0;
    PrintJobSeries series;
    for (const QString& code : codes) {
        if (code.isEmpty() || FindAccountByCode(code) != ArchiveStatus::Ok)
            continue;
        // A copy, so that another account read into the archive's buffer during `print` cannot
        // change this letter's data.
        const AccountRecord account = AccountArchive.Read;
        series.nameNextJob(code);
        print(account);
        ++sent;
    }
    return sent;
}
