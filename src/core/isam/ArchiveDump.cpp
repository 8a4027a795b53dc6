/*
 * Turns archive records into lines of text and such lines back into records. A dump walks the
 * primary index once, and each record passes through element() and escaped() on its way to the
 * caller's line handler; parseRecordLine() goes the opposite way through setElement() and
 * unescaped(). Both directions depend on the same separators: " | " between members and a comma
 * between array elements.
 */
#include "core/isam/ArchiveDump.h"

#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"

#include <charconv>

namespace archive_dump {

namespace {

QString escaped(const QString& text)
{
    QString out = text;
    // Backslashes are doubled first; done last, this would also double the ones that stand for
    // line breaks, and a line feed would end as two backslashes and an n.
    out.replace(u'\\', QLatin1String("\\\\"));
    out.replace(u'\r', QLatin1String("\\r"));
    out.replace(u'\n', QLatin1String("\\n"));
    return out;
}

QString element(const FieldRef& f, int i)
{
    switch (f.type) {
    case FieldType::Text: return escaped(f.texts()[i]);
    case FieldType::Double: return formatNumber(f.doubles()[i]);
    case FieldType::Int16: return QString::number(f.int16s()[i]);
    case FieldType::Int32: return QString::number(f.int32s()[i]);
    }
    return {};
}

QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            // Pairs are taken left to right, so two backslashes and an n give one backslash and an
            // n, not a line feed. A lone backslash at the end of the text stays.
            const QChar next = text[++i];
            out += next == u'r' ? QChar(u'\r') : next == u'n' ? QChar(u'\n') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// False when a number does not parse or fit: 40000 for an Int16 element fails, with 0 stored in
// it.
bool setElement(const FieldRef& f, int i, const QString& text)
{
    bool ok = true;
    switch (f.type) {
    case FieldType::Text: f.texts()[i] = unescaped(text); break;
    case FieldType::Double: f.doubles()[i] = text.toDouble(&ok); break;
    case FieldType::Int16: f.int16s()[i] = std::int16_t(text.toShort(&ok)); break;
    case FieldType::Int32: f.int32s()[i] = text.toInt(&ok); break;
    }
    return ok;
}

} // namespace

QString definitionLine(int keyLength, const FieldSpec& spec)
{
    return QStringLiteral("key=%1 spec=%2").arg(keyLength).arg(spec.text());
}

bool parseRecordLine(const QString& line, QString& key, DynamicRecord& record)
{
    const QStringList parts = line.split(QLatin1String(" | "));
    const FieldSpec& spec = record.spec();
    // The key comes before the members, so a record of three members needs four parts.
    if (parts.size() != spec.memberCount() + 1)
        return false;
    key = unescaped(parts[0]);
    for (int m = 1; m <= spec.memberCount(); ++m) {
        const FieldRef f = record.field(m);
        // A member that is no array is taken whole, so commas in its text do not split it.
        const QStringList elements = spec.member(m).isArray ? parts[m].split(u',') : QStringList{parts[m]};
        if (elements.size() != f.count)
            return false;
        for (int i = 0; i < f.count; ++i) {
            if (!setElement(f, i, elements[i]))
                return false;
        }
    }
    return true;
}

QString formatNumber(double value)
{
    // Catches negative zero too, which to_chars would print as -0.
    if (value == 0)
        return QStringLiteral("0");
    // Fixed notation runs long: the largest double has 309 digits, the smallest needs 324 places
    // after the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::int16_t dump(const QString& archiveName, const std::function<void(const QString&)>& printLine)
{
    ArchiveHandle handle = 0;
    std::int16_t status = VmxOpen(archiveName, 0, 3, handle);
    if (status != ArchiveStatus::Ok)
        return status;
    const FieldSpec spec = *ArchiveFieldSpec(handle);
    printLine(definitionLine(ArchiveKeyLength(handle), spec));
    DynamicRecord record(spec);
    QString indexKey, primaryKey;
    VmxBOF(handle, 0);
    while ((status = VmxGet(handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record)) == ArchiveStatus::Ok) {
        QStringList parts{escaped(primaryKey)};
        for (int m = 1; m <= spec.memberCount(); ++m) {
            const FieldRef f = record.field(m);
            if (spec.member(m).isArray) {
                QStringList items;
                for (int i = 0; i < f.count; ++i)
                    items << element(f, i);
                parts << items.join(u',');
            } else {
                parts << element(f, 0);
            }
        }
        printLine(parts.join(QLatin1String(" | ")));
    }
    VmxClose(handle);
    // NotFound is how the scan learns that no entry is left, so it counts as success; another
    // status is passed on.
    return status == ArchiveStatus::NotFound ? ArchiveStatus::Ok : status;
}

std::int16_t dump(const QString& archiveName, QStringList& lines)
{
    return dump(archiveName, [&lines](const QString& line) { lines << line; });
}

} // namespace archive_dump
