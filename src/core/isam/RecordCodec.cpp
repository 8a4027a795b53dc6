#include "core/isam/RecordCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace record_codec {

namespace {

// Numbers are stored as the processor holds them, so whole arrays are copied at once.
static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

// The stored size of one element of a number member.
qsizetype numberBytes(FieldType type)
{
    return type == FieldType::Double ? 8 : type == FieldType::Int32 ? 4 : 2;
}

// Writes into `out` in place, its room growing geometrically and kept from one record to the next:
// a record is thousands of small elements.
class Writer {
public:
    explicit Writer(QByteArray& out) : m_out(out) { m_out.resize(m_out.capacity()); }
    ~Writer() { m_out.resize(m_size); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    char* room(qsizetype bytes)
    {
        if (m_size + bytes > m_out.size())
            m_out.resize(std::max(m_size + bytes, 2 * m_out.size()));
        char* at = m_out.data() + m_size;
        m_size += bytes;
        return at;
    }
    void put(const void* bytes, qsizetype size) { std::memcpy(room(size), bytes, std::size_t(size)); }
    void putVarint(quint32 v)
    {
        while (v >= 0x80) {
            *room(1) = char((v & 0x7F) | 0x80);
            v >>= 7;
        }
        *room(1) = char(v);
    }
    void putText(const QString& text)
    {
        const qsizetype size = text.size();
        const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
        qsizetype ascii = 0;
        while (ascii < size && chars[ascii] < 0x80)
            ++ascii;
        if (ascii < size) {
            const QByteArray utf8 = text.toUtf8();
            putVarint(quint32(utf8.size()));
            put(utf8.constData(), utf8.size());
            return;
        }
        putVarint(quint32(size));
        char* at = room(size);
        for (qsizetype i = 0; i < size; ++i)
            at[i] = char(chars[i]);
    }

private:
    QByteArray& m_out;
    qsizetype m_size = 0;
};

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

} // namespace

void encode(const Record& record, QByteArray& out)
{
    Writer writer(out);
    const int members = record.memberCount();
    for (int m = 1; m <= members; ++m) {
        const FieldRef f = record.field(m);
        switch (f.type) {
        case FieldType::Text:
            for (int i = 0; i < f.count; ++i)
                writer.putText(f.texts()[i]);
            break;
        case FieldType::Double:
        case FieldType::Int16:
        case FieldType::Int32: writer.put(f.data, f.count * numberBytes(f.type)); break;
        }
    }
}

namespace {

// Passes over `bytes` bytes, or `count` texts; false when the record ends before them.
bool skipBytes(const char*& p, const char* end, qsizetype bytes)
{
    if (end - p < bytes)
        return false;
    p += bytes;
    return true;
}

bool skipTexts(const char*& p, const char* end, int count)
{
    for (int i = 0; i < count; ++i) {
        quint32 len = 0;
        if (p < end && quint8(*p) < 0x80)
            len = quint8(*p++);  // most texts are shorter than 128 bytes: a one-byte length
        else if (!getVarint(p, end, len))
            return false;
        if (quint32(end - p) < len)
            return false;
        p += len;
    }
    return true;
}

// Passes over one member of `count` elements of `type`; false when the record ends before it.
bool skipMember(const char*& p, const char* end, FieldType type, int count)
{
    return type == FieldType::Text ? skipTexts(p, end, count) : skipBytes(p, end, count * numberBytes(type));
}

// Reads `count` elements of one type at `at` from the stored bytes.
bool decodeElements(const char*& p, const char* end, FieldType type, void* at, int count)
{
    if (type != FieldType::Text) {
        const qsizetype size = count * numberBytes(type);
        if (end - p < size)
            return false;
        std::memcpy(at, p, std::size_t(size));
        p += size;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        quint32 len = 0;
        if (!getVarint(p, end, len) || quint32(end - p) < len)
            return false;
        assignUtf8(static_cast<QString*>(at)[i], p, int(len));
        p += len;
    }
    return true;
}

// The members a scan mostly decodes, one short text or one number, read without the general
// loop; false leaves everything else, a damaged record included, to decodeElements.
bool decodeOne(const char*& p, const char* end, const FieldRef& f)
{
    if (f.count != 1 || p >= end)
        return false;
    if (f.type == FieldType::Double) {
        if (end - p < qsizetype(sizeof(double)))
            return false;
        std::memcpy(f.data, p, sizeof(double));
        p += sizeof(double);
        return true;
    }
    const auto len = quint8(*p);
    if (f.type != FieldType::Text || len >= 0x80 || end - p - 1 < len)
        return false;
    assignUtf8(*f.texts(), p + 1, len);
    p += 1 + len;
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
        if (!decodeOne(p, end, f) && !decodeElements(p, end, f.type, f.data, f.count))
            return false;
    }
    return p == end;
}

bool wholeRecord(const char* data, int size, const FieldSpec& spec)
{
    const char* p = data;
    const char* end = data + size;
    for (const FieldDef& def : spec.members())
        if (!skipMember(p, end, def.type, def.count))
            return false;
    return p == end;
}

bool patchMembers(const char* stored, int size, const Record& record, std::span<const int> members, QByteArray& out)
{
    Writer writer(out);
    const FieldSpec& spec = record.spec();
    const char* p = stored;
    const char* end = stored + size;
    const char* kept = p;  // the stored bytes not yet written out
    auto chosen = members.begin();
    for (int m = 1; m <= spec.memberCount(); ++m) {
        const FieldDef& def = spec.member(m);
        const char* from = p;
        if (!skipMember(p, end, def.type, def.count))
            return false;
        if (chosen == members.end() || *chosen != m)
            continue;
        ++chosen;
        writer.put(kept, from - kept);
        kept = p;
        const FieldRef f = record.field(m);
        if (f.type == FieldType::Text) {
            for (int i = 0; i < f.count; ++i)
                writer.putText(f.texts()[i]);
        } else {
            writer.put(f.data, f.count * numberBytes(f.type));
        }
    }
    writer.put(kept, end - kept);
    return p == end && chosen == members.end();
}

bool decodeMembers(const char* data, int size, Record& record, std::span<const int> members)
{
    return MemberDecoder(record, members).decode(data, size);
}

MemberDecoder::MemberDecoder(Record& record, std::span<const int> members)
{
    const FieldSpec& spec = record.spec();
    const auto add = [this](Kind kind, int value) {
        if (!m_steps.empty() && m_steps.back().kind == kind)
            m_steps.back().value += value;
        else
            m_steps.push_back({kind, value, {}});
    };
    auto wanted = members.begin();
    for (int m = 1; wanted != members.end() && m <= spec.memberCount(); ++m) {
        const FieldDef& def = spec.member(m);
        if (m == *wanted) {
            m_steps.push_back({Kind::Decode, m, record.field(m)});
            ++wanted;
        } else if (def.type == FieldType::Text) {
            add(Kind::SkipTexts, def.count);
        } else {
            add(Kind::SkipBytes, def.count * int(numberBytes(def.type)));
        }
    }
    m_reachesAll = wanted == members.end();
}

bool MemberDecoder::decode(const char* data, int size) const
{
    bool admitted = true;
    return decode(data, size, {}, admitted);
}

bool MemberDecoder::decode(const char* data, int size, const std::function<bool()>& admits, bool& admitted) const
{
    admitted = true;
    bool asked = !admits;
    const char* p = data;
    const char* end = data + size;
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Kind::SkipBytes:
            if (!skipBytes(p, end, step.value))
                return false;
            break;
        case Kind::SkipTexts:
            if (!skipTexts(p, end, step.value))
                return false;
            break;
        case Kind::Decode: {
            const FieldRef& f = step.into;
            // A record passed over is still walked to its end, so that a damaged one is told as such.
            if (!admitted) {
                if (!skipMember(p, end, f.type, f.count))
                    return false;
                break;
            }
            if (!decodeOne(p, end, f) && !decodeElements(p, end, f.type, f.data, f.count))
                return false;
            if (!asked) {
                asked = true;
                admitted = admits();
            }
            break;
        }
        }
    }
    return m_reachesAll;
}

namespace {

// Widens ASCII bytes into `out`; false when a byte is not ASCII (what was written is then junk).
bool widenAscii(char16_t* out, const quint8* in, int size)
{
    quint8 high = 0;
    for (int i = 0; i < size; ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    return high < 0x80;
}

} // namespace

void assignUtf8(QString& text, const char* utf8, int size)
{
    if (size == 0) {
        text.clear();
        return;
    }
    const auto* in = reinterpret_cast<const quint8*>(utf8);
    // Scans read thousands of records into the same buffer: a text of its own and of the same
    // length is simply overwritten.
    if (text.size() == size && text.isDetached()) {
        if (!widenAscii(reinterpret_cast<char16_t*>(text.data()), in, size))
            text = QString::fromUtf8(utf8, size);
        return;
    }
    // A text shared with what an earlier record was copied into keeps sharing when it stays as it
    // was; else it gets new room of its own at once rather than a copy of the old characters.
    if (text.size() == size) {
        const char16_t* held = reinterpret_cast<const char16_t*>(text.constData());
        int same = 0;
        while (same < size && held[same] == in[same] && in[same] < 0x80)
            ++same;
        if (same == size)
            return;
    }
    if (!text.isDetached() || text.capacity() < size)
        text = QString(size, Qt::Uninitialized);
    else
        text.resize(size);
    if (!widenAscii(reinterpret_cast<char16_t*>(text.data()), in, size))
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

bool sameDeclaration(const FieldSpec& a, const FieldSpec& b)
{
    if (!sameLayout(a, b))
        return false;
    for (int m = 1; m <= a.memberCount(); ++m)
        if (a.member(m).keyLength != b.member(m).keyLength)
            return false;
    return true;
}

} // namespace record_codec
