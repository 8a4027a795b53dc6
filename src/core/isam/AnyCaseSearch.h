#pragma once

#include "core/isam/Isam.h"

#include <QString>
#include <cstdint>
#include <functional>

// Index keys compare letter by letter as stored, so "pro" and "Profitti" lie far apart. These look
// an index through for keys that match a text in any letter case, passing over each run of keys
// that cannot match with one look-up: the work grows with the letter-case forms the index holds
// for the text, not with the size of the archive.

enum class KeyMatch { Whole, Start };

// Visits, in the index's order, the entries of `index` whose key equals `text` (Whole) or begins
// with it (Start) in any letter case; the first `exactChars` characters of `text` (a tag put before
// a name) match only as they stand. The text counts as far as the index compares keys (a Whole
// text also without its trailing blanks). With `after` (a key that matches), the keys that begin
// as it does for the text's length, and those below them, are passed over. Each entry is read into
// `record` and handed to `visit` with its key; `visit` returns true to stop there. Returns 0 when
// `visit` stopped, 1 when the matches ended, another status when a read failed.
std::int16_t VisitKeysInAnyCase(ArchiveHandle handle, int index, const QString& text, int exactChars, KeyMatch match,
                                Record& record, const std::function<bool(const QString& key)>& visit,
                                const QString& after = QString());

// True when `text` begins with `start` in any letter case, letter by letter as the search matches.
bool BeginsInAnyCase(const QString& text, const QString& start);
