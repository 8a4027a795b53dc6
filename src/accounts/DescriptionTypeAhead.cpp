#include "accounts/DescriptionTypeAhead.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/AnyCaseSearch.h"
#include "core/isam/StatusReport.h"

#include <functional>
#include <optional>

namespace {

// Completion starts at this many typed characters.
constexpr int TypedBeforeCompletion = 3;

// Character codes of the keys the completion tells apart; 0 marks a key taken.
constexpr int KeyTaken = 0;
constexpr int Backspace = 8;
constexpr int FirstPrintable = 32;
constexpr int Delete = 127;

// The name that completes `typed` in an index of names, in any letter case: the name itself in its
// own letters when one that `fits` is `typed` whole; otherwise the first name after it in the
// index that begins with `typed`, when it fits (with `readOn`, the first one that fits); none when
// nothing fits.
template <typename Entry>
std::optional<QString> completionIn(ArchiveHandle handle, const TypeAheadSource& source, const QString& typed, Entry& entry,
                                    const QString Entry::*name, const std::function<bool(const Entry&)>& fits, bool readOn)
{
    const QString whole = source.tag + typed;
    const int tag = int(source.tag.size());
    // The index drops trailing blanks: "Banche " is no whole name, "Banche estere" may follow.
    const auto isTyped = [&] { return (entry.*name).size() == typed.size() && BeginsInAnyCase(entry.*name, typed); };
    std::optional<QString> exact, proposal;
    QString tried;  // the key of the name tried after the text
    LastArchiveStatus = VisitKeysInAnyCase(handle, source.index, whole, tag, KeyMatch::Start, entry, [&](const QString& key) {
        // A whole name that does not fit is passed over: the name after it counts.
        if (isTyped()) {
            if (fits(entry))
                exact = entry.*name;
            return exact.has_value();
        }
        if (fits(entry) && BeginsInAnyCase(entry.*name, typed))
            proposal = entry.*name;
        else if (readOn)
            return false;
        tried = key;
        return true;
    });
    if (exact)
        return exact;
    // A whole name whose letters sort after the name tried.
    if (!tried.isNull()) {
        LastArchiveStatus = VisitKeysInAnyCase(handle, source.index, whole, tag, KeyMatch::Whole, entry, [&](const QString&) {
            if (fits(entry) && isTyped())
                exact = entry.*name;
            return exact.has_value();
        }, tried);
    }
    return exact ? exact : proposal;
}

// The chart: only the one name that follows the typed text is tried.
std::optional<QString> chartCompletion(const QString& typed, const TypeAheadSource& source)
{
    const std::function<bool(const AccountRecord&)> fits = [&](const AccountRecord& account) {
        return source.types.isEmpty() || source.types.contains(account.Level);
    };
    return completionIn(AccountArchive.Handle, source, typed, AccountArchive.Read, &AccountRecord::Name, fits, false);
}

// The description history: reads on from the typed text to the first description that fits.
std::optional<QString> historyCompletion(const QString& typed, const TypeAheadSource& source)
{
    std::optional<QString> found;
    OpenDescriptionHistory();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        const std::function<bool(const DescriptionRecord&)> any = [](const DescriptionRecord&) { return true; };
        found = completionIn(DescriptionHistory.Handle, source, typed, DescriptionHistory.Read, &DescriptionRecord::Description, any, true);
    }
    CloseDescriptionHistory();
    return found;
}

void showTyped(TypedField& field, const QString& typed)
{
    field.text = typed;
    field.selStart = int(typed.size());
    field.selLength = 0;
}

} // namespace

bool ShowsProposal(const TypedField& field)
{
    return field.selLength > 0 && field.selStart + field.selLength == field.text.size();
}

void DescriptionTypeAhead(TypedField& field, int& keyAscii, const TypeAheadSource& source)
{
    // A character typed over a proposal takes the place of the proposed rest and completes in turn,
    // so that every key from the third on proposes; Backspace, Tab and Enter are left to the field.
    if (!source.plainKeyOverProposal && ShowsProposal(field) && keyAscii >= FirstPrintable && keyAscii != Delete)
        showTyped(field, field.text.left(field.selStart));
    if (field.selStart < field.text.size())
        return;
    if (keyAscii == Backspace) {
        if (field.text.isEmpty())
            return;
        showTyped(field, field.text.chopped(1));
        keyAscii = KeyTaken;
        return;
    }
    // Tab, Enter and the other control keys (Esc) add no character.
    if (keyAscii < FirstPrintable || keyAscii == Delete)
        return;
    const QString typed = field.text + QChar(keyAscii);
    keyAscii = KeyTaken;
    showTyped(field, typed);
    if (typed.size() < TypedBeforeCompletion)
        return;
    const std::optional<QString> name = source.history ? historyCompletion(typed, source) : chartCompletion(typed, source);
    if (!name)
        return;
    field.text = *name;
    field.selLength = int(name->size()) - field.selStart;
}
