/*
 * Keeps the agenda's daily texts in an archive, one record per day and user, and finds and prints
 * them. Reading, storing and searching work on the open diary, so OpenDiary must have succeeded
 * first. Keys begin with the day number, which lets the search walk from day to day in either
 * direction. Results travel through the shared LastArchiveStatus and DiaryArchive buffers, which a
 * later call overwrites. A failed store is returned to the caller, who can pass it to
 * ReportDiaryDayNotStored later.
 */
#include "office/agenda/Diary.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DayNumbers.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/print/StraightRichTextPrint.h"
#include "shell/StartupValues.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite OpenDiary = CallSite(Open, ArchiveDefs::DiaryArchive, 1291);
constexpr ArchiveCallSite CloseDiary = CallSite(Close, ArchiveDefs::DiaryArchive, 1293);
constexpr ArchiveCallSite StoreDay = CallSite(Write, ArchiveDefs::DiaryArchive, 1289);
constexpr ArchiveCallSite CreateDiary = CallSite(Create, ArchiveDefs::DiaryArchive, 1290);
// Shares its position with StoreDay; the operation is what tells a failed removal from a failed
// write.
constexpr ArchiveCallSite RemoveDay = CallSite(Delete, ArchiveDefs::DiaryArchive, 1289);
} // namespace site

// Padding to a fixed width makes the text order of the keys the order of the days, which
// SearchDiary relies on.
constexpr int DayDigits = 8;
constexpr int UserLength = 22;

} // namespace

QString DiaryDayKey(int day, const QString& user)
{
    // Day 34700 and user "USER1" give "00034700USER1".
    return QStringLiteral("%1").arg(day, DayDigits, 10, QLatin1Char('0')) + user.left(UserLength);
}

std::optional<int> DiaryKeyDay(const QString& key)
{
    const QString digits = key.left(DayDigits);
    if (digits.size() != DayDigits)
        return std::nullopt;
    for (QChar c : digits) {
        // isDigit also accepts the digits of other scripts, so the second test keeps just 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    // Eight digits reach 99999999 at most, which fits an int; "00000000" is turned away by the
    // next test.
    const int day = digits.toInt();
    if (day <= 0)
        return std::nullopt;
    return day;
}

bool OpenDiary()
{
    OpenArchive(ArchiveDefs::DiaryArchive, site::OpenDiary.position);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

bool DiaryCreationRefused()
{
    return CreationRefused(ArchiveDefs::DiaryArchive);
}

void CloseDiary()
{
    CloseArchive(ArchiveDefs::DiaryArchive, site::CloseDiary.position);
}

void CreateDiary()
{
    ArchiveCall(site::CreateDiary, CreateArchive(ArchiveFullName(ArchiveDefs::DiaryArchive), ArchiveDefs::DiaryArchive));
}

std::optional<QString> ReadDiaryDay(int day)
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(DiaryArchive.Handle, 0, ReadMode::Equal, DiaryDayKey(day, CurrentUser), indexKey,
                               primaryKey, DiaryArchive.Read);
    // A missing day and a failed read both give none; LastArchiveStatus still tells them apart.
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    return DiaryArchive.Read.DayRichText;
}

std::optional<DiaryDayNotStored> StoreDiaryDay(int day, const QString& plainText, const QString& richText)
{
    const QString key = DiaryDayKey(day, CurrentUser);
    // The plain text decides, because rich text can hold markup even when it has no words.
    if (plainText.isEmpty()) {
        LastArchiveStatus = VmxDelete(DiaryArchive.Handle, key);
        // NotFound counts as done: a day that had no record is already empty.
        if (LastArchiveStatus == ArchiveStatus::Ok || LastArchiveStatus == ArchiveStatus::NotFound)
            return std::nullopt;
        return DiaryDayNotStored{true, LastArchiveStatus};
    }
    // Both forms are kept: the search looks through the plain text, while the rich text is what is
    // given back for showing.
    DiaryArchive.Write.DayPlainText = plainText;
    DiaryArchive.Write.DayRichText = richText;
    LastArchiveStatus = VmxPut(DiaryArchive.Handle, key, DiaryArchive.Write, WriteMode::Write);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        return std::nullopt;
    return DiaryDayNotStored{false, LastArchiveStatus};
}

void ReportDiaryDayNotStored(const DiaryDayNotStored& failed)
{
    // Must be a named object made before the report, since it has to live until ReportArchiveError
    // has run.
    const NotSavedOnRefusal notSaved(QStringLiteral("Il testo dell'agenda non è stato salvato"));
    // Other archive calls may have changed the shared status since the failure, and the report
    // below is given no status of its own.
    LastArchiveStatus = failed.status;
    ReportArchiveError(failed.removal ? site::RemoveDay : site::StoreDay);
}

std::optional<DiaryHit> SearchDiary(int fromDay, const QString& text, SearchDirection direction)
{
    if (text.isEmpty())
        return std::nullopt;
    QString indexKey, primaryKey;
    DiaryRecord& record = DiaryArchive.Read;
    // Search reads are not reported; the lookup only places the scan, found or not.
    LastArchiveStatus = VmxGet(DiaryArchive.Handle, 0, ReadMode::Equal, DiaryDayKey(fromDay, CurrentUser), indexKey,
                               primaryKey, record);
    const int mode = direction == SearchDirection::Forward ? ReadMode::Next : ReadMode::Previous;
    std::optional<QString> failedAt;
    for (;;) {
        // Emptied before the read, so that after a failure it cannot still hold the key of the
        // record before.
        primaryKey.clear();
        // Steps on from the place of the last read, so the starting day itself is not searched and
        // a repeated search does not find the same day again.
        LastArchiveStatus = VmxGet(DiaryArchive.Handle, 0, mode, QString(), indexKey, primaryKey, record);
        if (LastArchiveStatus == ArchiveStatus::NotFound)
            return std::nullopt;
        if (LastArchiveStatus != ArchiveStatus::Ok) {
            // A record that can't be read is passed over; a read that fails again where the last
            // one failed would never move on.
            if (failedAt && *failedAt == primaryKey)
                return std::nullopt;
            failedAt = primaryKey;
            continue;
        }
        // A good read in between forgets the failure; only two failures in a row at the same key
        // end the scan.
        failedAt.reset();
        // Because the day comes first in the key, records of different users are mixed along the
        // way and have to be stepped over.
        if (primaryKey.mid(DayDigits) != CurrentUser)
            continue;
        const std::optional<int> day = DiaryKeyDay(primaryKey);
        if (!day || *day < FirstDiaryDay || *day > LastDiaryDay)
            continue;
        const qsizetype at = record.DayPlainText.indexOf(text, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return DiaryHit{*day, record.DayRichText, int(at)};
    }
}

void PrintDiaryDay(int day, const QString& richText)
{
    // Day 34700 prints as "Data: 01/01/1995".
    PrintRichTextStraight({QString(), QStringLiteral("Data: ") + DateOfDayNumber(day).toString(QStringLiteral("dd/MM/yyyy")), QString()},
                          richText);
}
