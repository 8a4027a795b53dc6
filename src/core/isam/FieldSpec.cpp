/*
 * Turns a record's declaration text into a list of members, refusing the whole text at the first
 * malformed item. FieldSpec::parse tells a run of bare type characters from comma-separated items,
 * and parseItem reads one item from left to right: key length, array count, type. The element
 * total and the indexed members are worked out last, from the finished list.
 */
#include "core/isam/FieldSpec.h"
#include <QStringList>

namespace {

bool typeOf(QChar c, FieldType& type)
{
    switch (c.unicode()) {
    case '$': type = FieldType::Text; return true;
    case '#': type = FieldType::Double; return true;
    case '%': type = FieldType::Int16; return true;
    case '&': type = FieldType::Int32; return true;
    default: return false;
    }
}

// Reads a run of digits at pos; -1 when there is none.
int readNumber(const QString& item, int& pos)
{
    int start = pos;
    int value = 0;
    while (pos < item.size() && item[pos].isDigit()) {
        value = value * 10 + item[pos].digitValue();
        // Tested at each digit, so the next multiplication by ten cannot overflow: 4096 passes,
        // 4097 gives -1.
        if (value > FieldSpec::MaxElements)
            return -1;
        ++pos;
    }
    return pos == start ? -1 : value;
}

std::optional<FieldDef> parseItem(const QString& item)
{
    FieldDef def;
    int pos = 0;
    if (pos < item.size() && (item[pos] == u'x' || item[pos] == u'X')) {
        ++pos;
        def.keyLength = readNumber(item, pos);
        // Refuses a missing number (-1) and a written zero alike: "x$" and "x0$" both fail.
        if (def.keyLength <= 0)
            return std::nullopt;
    }
    if (pos < item.size() && (item[pos] == u'A' || item[pos] == u'a')) {
        ++pos;
        def.count = readNumber(item, pos);
        def.isArray = true;
        if (def.count <= 0)
            return std::nullopt;
    }
    // Exactly one character, the type, must remain: "A61#" arrives with pos 3 and size 4. An empty
    // item, as in "$,,#", fails here before item[pos] is read.
    if (pos + 1 != item.size() || !typeOf(item[pos], def.type))
        return std::nullopt;
    // Secondary keys are texts: an index on a number or an array has no meaning in the archives.
    if (def.keyLength > 0 && (def.type != FieldType::Text || def.isArray))
        return std::nullopt;
    return def;
}

} // namespace

std::optional<FieldSpec> FieldSpec::parse(const QString& text)
{
    FieldSpec spec;
    spec.m_text = text.trimmed();
    if (spec.m_text.isEmpty())
        return std::nullopt;
    if (!spec.m_text.contains(u',')) {
        // Comma-less form: every character is a plain member of its type.
        bool plainRun = true;
        for (QChar c : spec.m_text) {
            FieldType type;
            if (!typeOf(c, type)) {
                plainRun = false;
                break;
            }
            spec.m_fields.push_back(FieldDef{type, 1, false, 0});
        }
        if (!plainRun) {
            // Drops members pushed before the loop met a character that is no type, since the
            // whole text is now read as one item.
            spec.m_fields.clear();
            auto one = parseItem(spec.m_text);
            if (!one)
                return std::nullopt;
            spec.m_fields.push_back(*one);
        }
    } else {
        for (const QString& item : spec.m_text.split(u',')) {
            auto def = parseItem(item.trimmed());
            if (!def)
                return std::nullopt;
            spec.m_fields.push_back(*def);
        }
    }
    int elements = 0;
    for (const FieldDef& def : spec.m_fields)
        elements += def.count;
    if (elements > MaxElements)
        return std::nullopt;
    // Numbers are kept 1-based, as member() expects: "x8$,$,A61#" yields just 1.
    for (int i = 0; i < spec.memberCount(); ++i)
        if (spec.m_fields[size_t(i)].keyLength > 0)
            spec.m_indexes.push_back(i + 1);
    return spec;
}

bool FieldSpec::isIndex(int number) const
{
    // The range test comes first because member() does not check its number.
    return number >= 1 && number <= memberCount() && member(number).keyLength > 0;
}
