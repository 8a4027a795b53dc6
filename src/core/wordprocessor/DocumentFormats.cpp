/*
 * Picks a format code from the end of a file name. The dot takes no part in the test, so
 * "notesrtf" counts as RTF too. The two functions are not interchangeable: a ".doc" opens as plain
 * text but is saved as the own document.
 */
#include "core/wordprocessor/DocumentFormats.h"

int OpenFormatOfName(const QString& path)
{
    const QString name = path.toUpper();
    if (name.endsWith(QStringLiteral("ZPW")))
        return DocumentFormat::OwnDocument;
    if (name.endsWith(QStringLiteral("RTF")))
        return DocumentFormat::Rtf;
    if (name.endsWith(QStringLiteral("HTM")) || name.endsWith(QStringLiteral("HTML")))
        return DocumentFormat::Html;
    return DocumentFormat::PlainText;
}

int SaveFormatOfName(const QString& path)
{
    const QString name = path.toUpper();
    if (name.endsWith(QStringLiteral("RTF")))
        return DocumentFormat::Rtf;
    if (name.endsWith(QStringLiteral("HTM")) || name.endsWith(QStringLiteral("HTML")))
        return DocumentFormat::Html;
    if (name.endsWith(QStringLiteral("TXT")))
        return DocumentFormat::PlainText;
    return DocumentFormat::OwnDocument;
}
