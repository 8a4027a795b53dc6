#include "accounts/DescriptionTypeAhead.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

#include <optional>

namespace {

// Completion starts at this many typed characters.
constexpr int TypedBeforeCompletion = 3;

// Character codes of the keys the completion tells apart; 0 marks a key taken.
constexpr int KeyTaken = 0;
constexpr int Backspace = 8;
constexpr int FirstPrintable = 32;
constexpr int Delete = 127;

bool beginsWith(const QString& name, const QString& typed)
{
    return name.left(typed.size()).toUpper() == typed.toUpper();
}

// The chart: the name that completes `typed`, an empty text when it is a name already, none when
// nothing fits. Only the one entry that follows the typed text is tried.
std::optional<QString> chartCompletion(const QString& typed, const TypeAheadSource& source)
{
    const auto fits = [&](const AccountRecord& account) {
        return source.types.isEmpty() || source.types.contains(account.Level);
    };
    QString indexKey, code;
    AccountRecord& account = AccountArchive.Read;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, source.index, ReadMode::Equal, source.tag + typed, indexKey, code, account);
    if (LastArchiveStatus == ArchiveStatus::Ok && fits(account))
        return QString();
    LastArchiveStatus = VmxGet(AccountArchive.Handle, source.index, ReadMode::Next, QString(), indexKey, code, account);
    if (LastArchiveStatus == ArchiveStatus::Ok && fits(account) && beginsWith(account.Name, typed))
        return account.Name;
    return std::nullopt;
}

// The description history: reads on from the typed text to the first description that fits.
std::optional<QString> historyCompletion(const QString& typed)
{
    std::optional<QString> found;
    OpenDescriptionHistory();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        QString indexKey, key;
        DescriptionRecord& entry = DescriptionHistory.Read;
        LastArchiveStatus = VmxGet(DescriptionHistory.Handle, 1, ReadMode::Equal, typed, indexKey, key, entry);
        if (LastArchiveStatus == ArchiveStatus::Ok)
            found = QString();
        while (!found) {
            LastArchiveStatus = VmxGet(DescriptionHistory.Handle, 1, ReadMode::Next, QString(), indexKey, key, entry);
            if (LastArchiveStatus != ArchiveStatus::Ok)
                break;
            if (beginsWith(entry.Description, typed))
                found = entry.Description;
        }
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
    const std::optional<QString> name = source.history ? historyCompletion(typed) : chartCompletion(typed, source);
    if (!name || name->isEmpty())
        return;
    field.text = *name;
    field.selLength = int(name->size()) - field.selStart;
}
