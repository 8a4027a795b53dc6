#pragma once

#include <QString>

// The columns the schedule lists and prints share. Each value fills its column with blanks; a
// longer one is cut to it so that the next columns keep their places, except an amount, which is
// never shown cut short: one too wide for its column shows as "#" marks.

// The document reference as a number (leading zeros dropped, an empty one empty), left-aligned.
QString ReferenceColumn(const QString& reference, int width);
// A stored date "yyyymmdd" as "dd/mm/yyyy"; an empty one as "//" and blanks to the same ten.
QString DateColumn(const QString& ymd);
QString TextColumn(const QString& text, int width);
// The amount as "###,###,##0.00" (or `pattern`), right-aligned.
QString AmountColumn(double amount, int width, const QString& pattern = QStringLiteral("###,###,##0.00"));
