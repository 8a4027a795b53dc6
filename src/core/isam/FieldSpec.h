#pragma once

#include <QString>
#include <optional>
#include <vector>

// The declaration of a record: one member after another, each a text, an 8-byte number,
// a 16-bit or a 32-bit integer, optionally a fixed array, optionally also a secondary index.
enum class FieldType : unsigned char { Text, Double, Int16, Int32 };

struct FieldDef {
    FieldType type = FieldType::Text;
    int count = 1;          // elements; 1 for a plain member
    bool isArray = false;   // "A" members are arrays even with one element
    int keyLength = 0;      // > 0: the member is also a secondary index compared on this many characters
};

class FieldSpec {
public:
    // The most elements (members, and every element of an array) a record may hold. The largest
    // record of the program holds about 700; a definition beyond this is damaged, not trusted.
    static constexpr int MaxElements = 4096;

    FieldSpec() = default;

    // Parses "x8$,$,A61#" or the comma-less form "$$$$"; empty result on a malformed text or on a
    // record of more than MaxElements elements.
    static std::optional<FieldSpec> parse(const QString& text);

    const QString& text() const { return m_text; }
    int memberCount() const { return int(m_fields.size()); }
    const FieldDef& member(int number) const { return m_fields[size_t(number - 1)]; }  // 1-based
    const std::vector<FieldDef>& members() const { return m_fields; }
    // Member numbers that are secondary indexes, ascending.
    const std::vector<int>& indexMembers() const { return m_indexes; }
    bool isIndex(int number) const;

private:
    QString m_text;
    std::vector<FieldDef> m_fields;
    std::vector<int> m_indexes;
};
