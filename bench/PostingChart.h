#pragma once

#include "core/archives/ProgramArchives.h"

#include <QString>

// The chart the posting benchmarks post to, "Conto " and the code as each account's name: code,
// mastro, conto of each account.
inline const char* const PostingChart[][3] = {
    {"00001", "00001", ""},      {"00002", "00002", ""},      {"00010", "00001", "00010"}, {"00020", "00002", "00020"},
    {"00101", "00001", "00010"}, {"00102", "00001", "00010"}, {"00103", "00002", "00020"}, {"00104", "00002", "00020"},
};

// Writes the chart into the open chart of accounts; false when a write failed.
inline bool PutPostingChart()
{
    for (const auto& row : PostingChart) {
        AccountRecord& a = AccountArchive.Write;
        a.clear();
        a.Name = QStringLiteral("Conto %1").arg(QLatin1String(row[0]));
        a.MastroCode = QLatin1String(row[1]);
        a.ContoCode = QLatin1String(row[2]);
        a.Level = QStringLiteral("s");
        a.SortKey = a.MastroCode + a.ContoCode + QLatin1String(row[0]);
        a.TypeTaggedName = u's' + a.Name;
        a.GroupTaggedName = QStringLiteral("sg") + a.Name;
        if (VmxPut(AccountArchive.Handle, QLatin1String(row[0]), a, WriteMode::Write) != 0)
            return false;
    }
    return true;
}
