/*
 * Deletes an entry's typed rows directly in the row archive, and compares the box a test was shown
 * with the expected refusal. The keys are all gathered before the first deletion, so the walk
 * along the index never runs over rows being removed.
 */
#include "support/LostTypedRows.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/Isam.h"
#include "core/records/JournalRecords.h"

#include <vector>

bool DropTypedRows(const QString& entryNumber, int from)
{
    ArchiveHandle rows = 0;
    if (VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, rows) != ArchiveStatus::Ok)
        return false;
    EntryRowRecord row;
    QString indexKey, key;
    std::vector<QString> keys;
    // Equal finds the entry's first row through index 1, and Next follows the index until another
    // entry number or a status other than Ok ends the walk.
    for (std::int16_t status = VmxGet(rows, 1, ReadMode::Equal, entryNumber, indexKey, key, row);
         status == ArchiveStatus::Ok && row.EntryNumber == entryNumber; status = VmxGet(rows, 1, ReadMode::Next, QString(), indexKey, key, row))
        keys.push_back(key);
    bool dropped = true;
    // With five keys and `from` 2, the keys at 2, 3 and 4 go and the first two stay; a `from` past
    // the last key deletes nothing and still gives true.
    for (std::size_t i = std::size_t(from); dropped && i < keys.size(); ++i)
        dropped = VmxDelete(rows, keys[i]) == ArchiveStatus::Ok;
    VmxClose(rows);
    return dropped;
}

testing::AssertionResult RefusedAsNothingToRegister(const ScriptedMessagePresenter& boxes)
{
    const QString text = QStringLiteral("Non è stata inserita nessuna riga da registrare: il movimento resta com'era. Per eliminarlo "
                                        "scegliere Elimina.");
    if (boxes.shown.size() != 1)
        return testing::AssertionFailure() << boxes.shown.size() << " boxes: " << boxes.texts().join(u'|').toStdString();
    const ScriptedMessagePresenter::Shown& box = boxes.shown.front();
    if (box.text != text || box.style != 48 || box.title != QLatin1String("Errore"))
        return testing::AssertionFailure() << box.style << " \"" << box.title.toStdString() << "\" " << box.text.toStdString();
    return testing::AssertionSuccess();
}
