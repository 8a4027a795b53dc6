#include "core/entry/DescriptionHistory.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/StatusReport.h"

void AddDescriptionToHistory(const QString& description)
{
    if (description.trimmed().isEmpty())
        return;
    OpenDescriptionHistory();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        DescriptionHistory.Write.Description = description;
        LastArchiveStatus = VmxPut(DescriptionHistory.Handle, description, DescriptionHistory.Write, WriteMode::Write);
        // Only a suggestion is lost when the history refuses it: not told, and not taken later
        // for the refusal of a write that is told.
        refused_writes::forget();
    }
    CloseDescriptionHistory();
}
