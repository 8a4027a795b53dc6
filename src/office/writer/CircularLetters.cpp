#include "office/writer/CircularLetters.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/PrinterPort.h"

namespace {

constexpr int ColumnWidth = 31;
constexpr int GapBeforeCode = 50;
constexpr int CodeLength = 5;

} // namespace

QString CircularListLine(const QString& code, const AccountRecord& account)
{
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
    QString indexKey, code;
    AccountRecord account;
    LastArchiveStatus = VmxBOF(AccountArchive.Handle, 1);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        LastArchiveStatus = VmxGet(AccountArchive.Handle, 1, ReadMode::Next, QString(), indexKey, code, account);
    while (LastArchiveStatus == ArchiveStatus::Ok) {
        if (account.Level == type)
            lines << CircularListLine(code, account);
        LastArchiveStatus = VmxGet(AccountArchive.Handle, 1, ReadMode::Next, QString(), indexKey, code, account);
    }
    return lines;
}

int SendCircularLetters(const QStringList& codes, const std::function<void(const AccountRecord& account)>& print)
{
    int sent = 0;
    PrintJobSeries series;
    for (const QString& code : codes) {
        if (code.isEmpty() || FindAccountByCode(code) != ArchiveStatus::Ok)
            continue;
        const AccountRecord account = AccountArchive.Read;
        series.nameNextJob(code);
        print(account);
        ++sent;
    }
    return sent;
}
