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
    return MemberDecoder(record.spec(), members).decode(data, size, record);
}

MemberDecoder::MemberDecoder(const FieldSpec& spec, std::span<const int> members)
{
    const auto add = [this](Kind kind, int value) {
        if (kind != Kind::Decode && !m_steps.empty() && m_steps.back().kind == kind)
            m_steps.back().value += value;
        else
            m_steps.push_back({kind, value});
    };
    auto wanted = members.begin();
    for (int m = 1; wanted != members.end() && m <= spec.memberCount(); ++m) {
        const FieldDef& def = spec.member(m);
        if (m == *wanted) {
            add(Kind::Decode, m);
            ++wanted;
        } else if (def.type == FieldType::Text) {
            add(Kind::SkipTexts, def.count);
        } else {
            add(Kind::SkipBytes, def.count * (def.type == FieldType::Double ? 8 : def.type == FieldType::Int32 ? 4 : 2));
        }
    }
    m_reachesAll = wanted == members.end();
}

bool MemberDecoder::decode(const char* data, int size, Record& record) const
{
    const char* p = data;
    const char* end = data + size;
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Kind::SkipBytes:
            if (end - p < step.value)
                return false;
            p += step.value;
            break;
        case Kind::SkipTexts:
            for (int i = 0; i < step.value; ++i) {
                quint32 len = 0;
                if (p < end && quint8(*p) < 0x80)
                    len = quint8(*p++);  // most texts are shorter than 128 bytes: a one-byte length
                else if (!getVarint(p, end, len))
                    return false;
                if (quint32(end - p) < len)
                    return false;
                p += len;
            }
            break;
        case Kind::Decode: {
            const FieldRef f = record.field(step.value);
            if (!decodeElements(p, end, f.type, f.data, f.count))
                return false;
            break;
        }
        }
    }
    return m_reachesAll;
}

void assignUtf8(QString& text, const char* utf8, int size)
{
    if (size == 0) {
        text.clear();
        return;
    }
    const auto* in = reinterpret_cast<const quint8*>(utf8);
    int same = 0;
    if (text.size() == size) {
        const char16_t* held = reinterpret_cast<const char16_t*>(text.constData());
        while (same < size && held[same] == in[same] && in[same] < 0x80)
            ++same;
        if (same == size)
            return;  // scans read thousands of records whose texts mostly stay as they were
    }
    // A text shared with what an earlier record was copied into, or too small, gets new room of its
    // own at once rather than a copy of the old characters about to be overwritten.
    if (!text.isDetached() || text.capacity() < size) {
        text = QString(size, Qt::Uninitialized);
        same = 0;
    } else
        text.resize(size);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    quint8 high = 0;
    for (int i = same; i < size; ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    if (high >= 0x80)
        text = QString::fromUtf8(utf8, size);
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
