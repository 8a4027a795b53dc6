#include "core/isam/RecordCodec.h"

#include <algorithm>
#include <cstring>

namespace record_codec {

namespace {

void putVarint(QByteArray& out, quint32 v)
{
    while (v >= 0x80) {
        out.append(char((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

bool getVarint(const char*& p, const char* end, quint32& v)
{
    v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (p >= end)
            return false;
        const auto byte = quint8(*p++);
        v |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

template <class T> void putRaw(QByteArray& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T> bool getRaw(const char*& p, const char* end, T& value)
{
    if (end - p < qsizetype(sizeof(T)))
        return false;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return true;
}

} // namespace

void encode(const Record& record, QByteArray& out)
{
    out.clear();
    const int members = record.memberCount();
    for (int m = 1; m <= members; ++m) {
        const FieldRef f = record.field(m);
        for (int i = 0; i < f.count; ++i) {
            switch (f.type) {
            case FieldType::Text: {
                const QByteArray utf8 = f.texts()[i].toUtf8();
                putVarint(out, quint32(utf8.size()));
                out.append(utf8);
                break;
            }
            case FieldType::Double: putRaw(out, f.doubles()[i]); break;
            case FieldType::Int16: putRaw(out, f.int16s()[i]); break;
            case FieldType::Int32: putRaw(out, f.int32s()[i]); break;
            }
        }
    }
}

namespace {

// Reads `count` elements of one type at `at` from the stored bytes.
bool decodeElements(const char*& p, const char* end, FieldType type, void* at, int count)
{
    for (int i = 0; i < count; ++i) {
        switch (type) {
        case FieldType::Text: {
            quint32 len = 0;
            if (!getVarint(p, end, len) || quint32(end - p) < len)
                return false;
            assignUtf8(static_cast<QString*>(at)[i], p, int(len));
            p += len;
            break;
        }
        case FieldType::Double:
            if (!getRaw(p, end, static_cast<double*>(at)[i]))
                return false;
            break;
        case FieldType::Int16:
            if (!getRaw(p, end, static_cast<std::int16_t*>(at)[i]))
                return false;
            break;
        case FieldType::Int32:
            if (!getRaw(p, end, static_cast<std::int32_t*>(at)[i]))
                return false;
            break;
        }
    }
    return true;
}

// Steps over `count` elements of one type in the stored bytes.
bool skipElements(const char*& p, const char* end, FieldType type, int count)
{
    if (type != FieldType::Text) {
        const qsizetype width = type == FieldType::Double ? 8 : type == FieldType::Int32 ? 4 : 2;
        if (end - p < width * count)
            return false;
        p += width * count;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        quint32 len = 0;
        if (!getVarint(p, end, len) || quint32(end - p) < len)
            return false;
        p += len;
    }
    return true;
}

} // namespace

bool decode(const char* data, int size, Record& record)
{
    const char* p = data;
    const char* end = data + size;
    const int members = record.memberCount();
    for (int m = 1; m <= members; ++m) {
        const FieldRef f = record.field(m);
        if (!decodeElements(p, end, f.type, f.data, f.count))
            return false;
    }
    return p == end;
}

bool decodeMembers(const char* data, int size, Record& record, std::span<const int> members)
{
    const char* p = data;
    const char* end = data + size;
    const FieldSpec& spec = record.spec();
    auto wanted = members.begin();
    for (int m = 1; wanted != members.end() && m <= spec.memberCount(); ++m) {
        if (m == *wanted) {
            const FieldRef f = record.field(m);
            if (!decodeElements(p, end, f.type, f.data, f.count))
                return false;
            ++wanted;
        } else if (const FieldDef& def = spec.member(m); !skipElements(p, end, def.type, def.count)) {
            return false;
        }
    }
    return wanted == members.end();
}

void assignUtf8(QString& text, const char* utf8, int size)
{
    if (size == 0) {
        text.clear();
        return;
    }
    if (std::any_of(utf8, utf8 + size, [](char c) { return quint8(c) >= 0x80; })) {
        text = QString::fromUtf8(utf8, size);
        return;
    }
    if (text.size() == size && std::equal(utf8, utf8 + size, text.constData(), [](char c, QChar held) { return held.unicode() == quint8(c); }))
        return;
    // Written in place: a text of its own keeps its room.
    text.resize(size);
    QChar* out = text.data();
    for (int i = 0; i < size; ++i)
        out[i] = QChar(char16_t(quint8(utf8[i])));
}

QString normalizeKey(const QString& key, int length)
{
    qsizetype n = std::min<qsizetype>(key.size(), length);
    while (n > 0 && key[n - 1] == u' ')
        --n;
    return key.left(n);
}

bool sameLayout(const FieldSpec& a, const FieldSpec& b)
{
    if (&a == &b)
        return true;
    if (a.memberCount() != b.memberCount())
        return false;
    for (int m = 1; m <= a.memberCount(); ++m) {
        const FieldDef& x = a.member(m);
        const FieldDef& y = b.member(m);
        if (x.type != y.type || x.count != y.count)
            return false;
    }
    return true;
}

} // namespace record_codec
