#include "core/isam/AnyCaseSearch.h"

#include "core/isam/FieldSpec.h"
#include "core/isam/RecordCodec.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The letter-case forms of a character, ascending; only itself when it has no other.
using Forms = QVarLengthArray<QChar, 4>;

Forms formsOf(QChar c)
{
    Forms forms{c};
    const QChar folded = c.toCaseFolded();
    for (const QChar other : {c.toUpper(), c.toLower(), c.toTitleCase()}) {
        if (other.toCaseFolded() == folded && !forms.contains(other))
            forms.append(other);
    }
    std::sort(forms.begin(), forms.end());
    return forms;
}

int keyLengthOf(ArchiveHandle handle, int index)
{
    if (index == 0)
        return ArchiveKeyLength(handle);
    const FieldSpec* spec = ArchiveFieldSpec(handle);
    return spec && index >= 1 && index <= spec->memberCount() ? spec->member(index).keyLength : 0;
}

class Search {
public:
    Search(ArchiveHandle handle, int index, int keyLength, const QString& text, int exactChars, Record& record)
        : m_handle(handle), m_index(index), m_keyLength(keyLength), m_record(record)
    {
        m_forms.reserve(std::size_t(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i)
            m_forms.push_back(i < exactChars ? Forms{text[i]} : formsOf(text[i]));
    }

    int size() const { return int(m_forms.size()); }

    // How many characters of `key`, from the first, match the text.
    int matched(const QString& key) const
    {
        int j = 0;
        while (j < size() && j < key.size() && m_forms[std::size_t(j)].contains(key[j]))
            ++j;
        return j;
    }

    // The text in its lowest forms from `pos` on, after `head`.
    QString lowest(QString head, int pos) const
    {
        for (; pos < size(); ++pos)
            head += m_forms[std::size_t(pos)].front();
        return head;
    }

    // The least text above `key` that can still match: `key` up to `pos` with a higher form there,
    // or, when none is higher, a higher form further back. Every key between `key` and it agrees with
    // `key` up to a character that is no form of the text. None when the forms are used up.
    std::optional<QString> after(const QString& key, int pos) const
    {
        for (; pos >= 0; --pos) {
            const Forms& forms = m_forms[std::size_t(pos)];
            const auto higher = pos < key.size() ? std::upper_bound(forms.begin(), forms.end(), key[pos]) : forms.begin();
            if (higher != forms.end())
                return lowest(key.left(pos) + *higher, pos + 1);
        }
        return std::nullopt;
    }

    // Reads the first entry whose key is `target` or above, in one read of the index.
    std::int16_t seek(const QString& target, QString& key)
    {
        // The index looks a key up without its trailing blanks, so the first entry may lie below.
        return VmxScan(m_handle, m_index, target, m_record, [&](const QString& primaryKey) {
            key = m_index == 0 ? primaryKey : record_codec::normalizeKey(m_record.field(m_index).texts()[0], m_keyLength);
            return key < target;
        });
    }

    std::int16_t next(QString& key) { return VmxGet(m_handle, m_index, ReadMode::Next, QString(), key, m_primaryKey, m_record); }

private:
    ArchiveHandle m_handle;
    int m_index;
    int m_keyLength;
    Record& m_record;
    QString m_primaryKey;
    std::vector<Forms> m_forms;
};

} // namespace

std::int16_t VisitKeysInAnyCase(ArchiveHandle handle, int index, const QString& text, int exactChars, KeyMatch match,
                                Record& record, const std::function<bool(const QString& key)>& visit, const QString& after)
{
    const int length = keyLengthOf(handle, index);
    const QString compared = match == KeyMatch::Whole ? record_codec::normalizeKey(text, length) : text.left(length);
    Search search(handle, index, length, compared, exactChars, record);
    const int n = search.size();
    const std::optional<QString> start = after.isNull() ? search.lowest(QString(), 0) : search.after(after.left(n), n - 1);
    if (!start)
        return ArchiveStatus::NotFound;
    QString key;
    std::int16_t status = search.seek(*start, key);
    while (status == ArchiveStatus::Ok) {
        const int j = search.matched(key);
        std::optional<QString> target;
        if (j < n) {
            target = search.after(key, j);
        } else if (match == KeyMatch::Start || key.size() == n) {
            if (visit(key))
                return ArchiveStatus::Ok;
            status = search.next(key);
            continue;
        } else {
            // A longer key, and every key that begins as it does, is no whole match.
            target = search.after(key, n - 1);
        }
        if (!target)
            return ArchiveStatus::NotFound;
        status = search.seek(*target, key);
    }
    return status;
}

bool BeginsInAnyCase(const QString& text, const QString& start)
{
    if (text.size() < start.size())
        return false;
    for (qsizetype i = 0; i < start.size(); ++i) {
        if (!formsOf(start[i]).contains(text[i]))
            return false;
    }
    return true;
}
