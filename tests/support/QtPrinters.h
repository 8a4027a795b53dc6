#pragma once

#include <QString>
#include <ostream>

// Failed expectations show texts as text (QStringList as a list of texts).
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
