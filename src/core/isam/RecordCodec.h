#pragma once

#include "core/isam/Record.h"

#include <QByteArray>

#include <functional>
#include <span>
#include <vector>

// The stored form of a record: members in order, texts as a length and UTF-8 bytes, numbers as
// little-endian bytes. Decoding checks every length, so damaged data is refused, never trusted.
namespace record_codec {

void encode(const Record& record, QByteArray& out);
bool decode(const char* data, int size, Record& record);
// Decodes only `members` (numbers from 1, ascending) and leaves the others as they were: the
// stored bytes are read up to the last member asked for, checking every length on the way.
bool decodeMembers(const char* data, int size, Record& record, std::span<const int> members);
// True when the stored bytes are a whole record of `spec`, as decode reads one: every length within
// the bytes and none left over. Nothing is decoded: for checks of whole archives.
bool wholeRecord(const char* data, int size, const FieldSpec& spec);

// The stored bytes `stored` with `members` (numbers from 1, ascending) encoded afresh from `record`
// and every other member's bytes kept as they are, into `out`; false when the stored bytes are not
// a whole record of that declaration.
bool patchMembers(const char* stored, int size, const Record& record, std::span<const int> members, QByteArray& out);

// decodeMembers worked out once for one record buffer: the members not asked for become runs of
// bytes and of texts to step over, and those asked for are found in `record` once, so a scan
// decoding the same few members of thousands of records into one buffer does not look at each
// member's declaration again for every record. The buffer must outlive the decoder.
class MemberDecoder {
public:
    MemberDecoder(Record& record, std::span<const int> members);
    bool decode(const char* data, int size) const;
    // The same, but once the first member is decoded, `admits` decides whether the rest is: when it
    // returns false, `admitted` is false and the other members keep what an earlier record left.
    bool decode(const char* data, int size, const std::function<bool()>& admits, bool& admitted) const;

private:
    enum class Kind : unsigned char { SkipBytes, SkipTexts, Decode };
    struct Step {
        Kind kind;
        int value;     // bytes, texts, or the member to decode
        FieldRef into;  // where a member decoded lies in the record
    };
    std::vector<Step> m_steps;
    bool m_reachesAll = true;  // false when a member asked for is missing or out of order
};

// Sets `text` to the UTF-8 bytes, reusing its room: scans read thousands of records into the same
// buffer, whose texts mostly stay as they were or keep their length.
void assignUtf8(QString& text, const char* utf8, int size);

// Key of a member or primary key as the indexes compare it: the first `length` characters,
// trailing blanks dropped.
QString normalizeKey(const QString& key, int length);

// True when records of `a` can be stored in an archive declared as `b` (same members).
bool sameLayout(const FieldSpec& a, const FieldSpec& b);
// True when `a` and `b` declare the same record, whatever the form of their texts: the same
// members and the same secondary keys, each on as many characters.
bool sameDeclaration(const FieldSpec& a, const FieldSpec& b);

} // namespace record_codec
