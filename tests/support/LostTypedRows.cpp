#include "support/LostTypedRows.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/Isam.h"
#include "core/records/JournalRecords.h"

bool DropTypedRows(const QString& entryNumber)
{
    ArchiveHandle rows = 0;
    if (VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, rows) != ArchiveStatus::Ok)
        return false;
    EntryRowRecord row;
    QString indexKey, key;
    bool dropped = true;
    while (dropped && VmxGet(rows, 1, ReadMode::Equal, entryNumber, indexKey, key, row) == ArchiveStatus::Ok
           && row.EntryNumber == entryNumber)
        dropped = VmxDelete(rows, key) == ArchiveStatus::Ok;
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
