/*
 * Clears and copies record buffers, checks typed records against their specification, and stores
 * records whose layout is known only at run time. Clearing and copying reach elements solely
 * through field(), so they work on typed and dynamic records alike. A typed record's layout is
 * built once, parseOrDie first and checkLayout on its result; either ends the process when the
 * declaration is wrong.
 */
#include "core/isam/Record.h"

#include <QHash>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

void Record::clear()
{
    for (int m = 1; m <= memberCount(); ++m) {
        FieldRef f = field(m);
        for (int i = 0; i < f.count; ++i) {
            switch (f.type) {
            case FieldType::Text: f.texts()[i].clear(); break;
            case FieldType::Double: f.doubles()[i] = 0; break;
            case FieldType::Int16: f.int16s()[i] = 0; break;
            case FieldType::Int32: f.int32s()[i] = 0; break;
            }
        }
    }
}

// Members beyond the shorter record's count are left as they were.
void Record::assign(const Record& other)
{
    const int members = std::min(memberCount(), other.memberCount());
    for (int m = 1; m <= members; ++m)
        copyMember(other, m);
}

// Members of different types are not converted: the target stays unchanged.
void Record::copyMember(const Record& other, int member, int first, int last)
{
    FieldRef to = field(member);
    FieldRef from = other.field(member);
    if (to.type != from.type)
        return;
    // `last` is inclusive, so it becomes an exclusive end, cut to the shorter member: with counts
    // 10 and 6, first 2 and last 7, end is min(10, 6, 8) = 6 and elements 2 to 5 are copied.
    const int end = std::min({to.count, from.count, last < 0 ? to.count : last + 1});
    if (first >= end)
        return;
    const auto n = std::size_t(end - first);
    switch (to.type) {
    case FieldType::Text: std::copy_n(from.texts() + first, n, to.texts() + first); break;
    case FieldType::Double: std::copy_n(from.doubles() + first, n, to.doubles() + first); break;
    case FieldType::Int16: std::copy_n(from.int16s() + first, n, to.int16s() + first); break;
    case FieldType::Int32: std::copy_n(from.int32s() + first, n, to.int32s() + first); break;
    }
}

namespace record_detail {

// Stops at the first member that differs and names it; when the member counts differ, only the
// general message is printed. Key lengths are not compared.
void checkLayout(const char* typeName, const FieldSpec& spec, const FieldDef* defs, int count)
{
    bool ok = spec.memberCount() == count;
    for (int i = 0; ok && i < count; ++i) {
        const FieldDef& s = spec.members()[std::size_t(i)];
        ok = s.type == defs[i].type && s.count == defs[i].count && s.isArray == defs[i].isArray;
        if (!ok)
            std::fprintf(stderr, "record %s: member %d does not match its declaration\n", typeName, i + 1);
    }
    if (!ok) {
        std::fprintf(stderr, "record %s: members do not match \"%s\"\n", typeName, qPrintable(spec.text()));
        std::abort();
    }
}

const FieldSpec& parseOrDie(const char* typeName, const char* text)
{
    // Specifications of typed records live as long as the program.
    static std::mutex mutex;
    // Holding pointers keeps the returned references valid when the table grows. Record types with
    // the same text share one FieldSpec.
    static QHash<QString, std::shared_ptr<FieldSpec>> parsed;
    // Different record types may build their layouts on different threads at once, and all share
    // this table.
    std::lock_guard lock(mutex);
    const QString key = QString::fromLatin1(text);
    auto it = parsed.find(key);
    if (it != parsed.end())
        return **it;
    auto spec = FieldSpec::parse(key);
    if (!spec) {
        std::fprintf(stderr, "record %s: malformed field specification \"%s\"\n", typeName, text);
        std::abort();
    }
    auto stored = std::make_shared<FieldSpec>(*spec);
    parsed.insert(key, stored);
    return *stored;
}

} // namespace record_detail

DynamicRecord::DynamicRecord(const FieldSpec& spec) : m_spec(spec)
{
    allocate();
}

// Memberwise copying is enough because m_offsets holds indexes into the pools, not addresses.
DynamicRecord::DynamicRecord(const DynamicRecord& other) = default;
DynamicRecord& DynamicRecord::operator=(const DynamicRecord& other) = default;

// Members of one type lie end to end in one pool. For a text, three doubles, a text and a double,
// the offsets are 0, 0, 1 and 3. Offsets are appended, so this must run only once per record.
void DynamicRecord::allocate()
{
    std::size_t texts = 0, doubles = 0, int16s = 0, int32s = 0;
    for (const FieldDef& def : m_spec.members()) {
        std::size_t* pool = nullptr;
        switch (def.type) {
        case FieldType::Text: pool = &texts; break;
        case FieldType::Double: pool = &doubles; break;
        case FieldType::Int16: pool = &int16s; break;
        case FieldType::Int32: pool = &int32s; break;
        }
        m_offsets.push_back(*pool);
        *pool += std::size_t(def.count);
    }
    m_texts.resize(texts);
    m_doubles.resize(doubles);
    m_int16s.resize(int16s);
    m_int32s.resize(int32s);
}

// The view points into a pool, so assigning to the record may invalidate it.
FieldRef DynamicRecord::field(int member)
{
    const FieldDef& def = m_spec.member(member);
    const std::size_t at = m_offsets[std::size_t(member - 1)];
    switch (def.type) {
    case FieldType::Text: return FieldRef{def.type, m_texts.data() + at, def.count};
    case FieldType::Double: return FieldRef{def.type, m_doubles.data() + at, def.count};
    case FieldType::Int16: return FieldRef{def.type, m_int16s.data() + at, def.count};
    case FieldType::Int32: return FieldRef{def.type, m_int32s.data() + at, def.count};
    }
    return {};
}
