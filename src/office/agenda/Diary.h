#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The agenda's diary "gg": one formatted text per day and user, under the day key (the day number
// in eight digits, then the user name).

inline constexpr int FirstDiaryDay = 34700;  // 1 January 1995
inline constexpr int LastDiaryDay = 55153;   // 31 December 2050

QString DiaryDayKey(int day, const QString& user);
// The day of a key, when its first eight characters are a positive number.
std::optional<int> DiaryKeyDay(const QString& key);

// Opens the diary (made empty when missing) and closes it, reporting both. True when the diary
// is open.
bool OpenDiary();
// True while the diary could not be made, the system refusing it (full or read-only disk) or
// another copy keeping the creation guard, told once already: opening it again tells nothing, and
// makes it once there is room and the guard is free.
bool DiaryCreationRefused();
void CloseDiary();
// Makes the diary afresh (the hidden creation action), reporting the creation.
void CreateDiary();

// The stored rich text of the day for the current user; none when it has no record or the read fails.
std::optional<QString> ReadDiaryDay(int day);

// A day's text the diary did not store: the removal of an emptied day, or a write, and the status
// it met.
struct DiaryDayNotStored {
    bool removal = false;
    std::int16_t status = 0;
};

// Stores the day's text at once: a text with plain words replaces the day's record; an empty one
// removes it, so an emptied day stays empty. None when stored; otherwise what failed (its status
// in LastArchiveStatus too), not reported: the caller keeps the text and tries again at the next
// change.
std::optional<DiaryDayNotStored> StoreDiaryDay(int day, const QString& plainText, const QString& richText);
// Reports `failed`, as the write of a day's text that was not saved.
void ReportDiaryDayNotStored(const DiaryDayNotStored& failed);

enum class SearchDirection { Forward, Backward };

struct DiaryHit {
    int day = 0;
    QString richText;
    int position = 0;  // where the searched text starts in the plain text, from 0
};

// Scans the days after (or before) `fromDay` in key order for the first of the current user's
// texts that holds `text`, compared without regard to case. Unreadable records are passed over; a
// read failing twice at the same place ends the scan. Records of another user, or whose day is not
// a day of the agenda, are passed over.
std::optional<DiaryHit> SearchDiary(int fromDay, const QString& text, SearchDirection direction);

// Prints the day straight to the printer: a bold heading (an empty line, "Data: dd/mm/yyyy", an
// empty line), then the formatted text.
void PrintDiaryDay(int day, const QString& richText);
