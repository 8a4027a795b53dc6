#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveSlot.h"
#include "core/isam/Isam.h"
#include "documents/DocumentRows.h"

#include <QString>
#include <utility>
#include <vector>

// The lines of a VAT register under the key by which it hands out each document number once (the
// register digit and five digits), looked up and deleted the same way in the three registers.
template <class R>
struct RegisterKeyIndex {
    ArchiveSlot<R>& slot;
    const ArchiveDefinition& archive;
    int index;                // the key's index
    QString R::*keyMember;    // the key's member
};

// Whether the open register holds a line under `key`, the look-up not reported: a failed one
// finds nothing (the number fields' early check).
template <class R>
bool RegisterKeyFound(const RegisterKeyIndex<R>& r, const QString& key)
{
    QString indexKey, primaryKey;
    return VmxGet(r.slot.Handle, r.index, ReadMode::Equal, key, indexKey, primaryKey, r.slot.Read) == ArchiveStatus::Ok
        && r.slot.Read.*r.keyMember == key;
}

// Whether the open register holds a line under `key`. A look-up that fails otherwise than by
// finding nothing is reported at `failure` and counts as holding one, so nothing is posted on it.
template <class R>
bool RegisterHoldsKey(const RegisterKeyIndex<R>& r, const QString& key, const ArchiveCallSite& failure)
{
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(r.slot.Handle, r.index, ReadMode::Equal, key, indexKey, primaryKey, r.slot.Read);
    if (status == ArchiveStatus::Ok)
        return r.slot.Read.*r.keyMember == key;
    if (status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex)
        return false;
    ArchiveCall(failure, status);
    return true;
}

// The lines of the open register under `key` with their primary keys, in index order, the reads
// not reported: a read that fails ends them.
template <class R>
std::vector<std::pair<QString, R>> RegisterKeyLinesOf(const RegisterKeyIndex<R>& r, const QString& key)
{
    std::vector<std::pair<QString, R>> lines;
    QString indexKey, primaryKey;
    R& line = r.slot.Read;
    for (std::int16_t status = VmxGet(r.slot.Handle, r.index, ReadMode::Equal, key, indexKey, primaryKey, line);
         status == ArchiveStatus::Ok && line.*r.keyMember == key;
         status = VmxGet(r.slot.Handle, r.index, ReadMode::Next, QString(), indexKey, primaryKey, line))
        lines.emplace_back(primaryKey, line);
    return lines;
}

// The same lines as the code groups they were written from, amounts as the register keeps them
// (`taxable` the member of the taxable amount).
template <class R>
std::vector<VatCodeGroup> RegisterKeyGroups(const RegisterKeyIndex<R>& r, const QString& key, double R::*taxable)
{
    std::vector<VatCodeGroup> groups;
    for (const auto& [primaryKey, line] : RegisterKeyLinesOf(r, key))
        groups.push_back({line.VatCode, Money::fromDouble(line.*taxable), Money::fromDouble(line.VatAmount)});
    return groups;
}

// Deletes every line of the open register under `key`, the first deletion reported at
// `firstDelete`, the others at `nextDelete`. False at the first deletion that failed.
template <class R>
bool RemoveRegisterKeyLines(const RegisterKeyIndex<R>& r, const QString& key, int firstDelete, int nextDelete)
{
    const std::vector<std::pair<QString, R>> lines = RegisterKeyLinesOf(r, key);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ArchiveCallSite site = CallSite(ArchiveOperation::Delete, r.archive, i == 0 ? firstDelete : nextDelete);
        if (!ArchiveCallOk(site, VmxDelete(r.slot.Handle, lines[i].first)))
            return false;
    }
    return true;
}
