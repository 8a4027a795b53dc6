#pragma once

#include "core/RunValues.h"

#include <QString>

// A date field that holds no date: empty, the bare mask, or the working year's template.
inline bool DateFieldHoldsNoDate(const QString& text)
{
    return text.isEmpty() || text == YearDateMask || text == QLatin1String("__/__/____");
}

// The date a field means where holding no date is today's date.
inline QString DateOrToday(const QString& text)
{
    return DateFieldHoldsNoDate(text) ? TodayText : text;
}
