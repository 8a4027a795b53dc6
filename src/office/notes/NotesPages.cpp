/*
 * Reads, stores and prints the pages of the notes, and works out which two notebook pages face
 * each other. Callers build a key, open the archive, then read or store by that key. Reads and
 * writes leave their result in the shared LastArchiveStatus, and a failed write is reported by a
 * separate call.
 */
#include "office/notes/NotesPages.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/print/StraightRichTextPrint.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite OpenNotes = CallSite(Open, ArchiveDefs::NotesArchive, 1291);
constexpr ArchiveCallSite StorePage = CallSite(Write, ArchiveDefs::NotesArchive, 1292);
constexpr ArchiveCallSite CloseNotes = CallSite(Close, ArchiveDefs::NotesArchive, 1293);
} // namespace site

} // namespace

// Section 3, page 2 gives "1302"; the zero padding keeps the keys the same length and in page
// order.
QString NotebookPageKey(int section, int page)
{
    return QStringLiteral("1%1%2").arg(section).arg(page, 2, 10, QLatin1Char('0'));
}

QString NotesCardKey(int card)
{
    return u'2' + QString::number(card) + QStringLiteral("00");
}

NotebookSpread SpreadAt(int section, int page)
{
    // Even pages lie on the left: pages 4 and 5 both give 4 and 5. Page 1 has no left side and
    // page 10 no right side; page 0 of section 0 has neither.
    NotebookSpread spread;
    if (page == 0) {
        if (section > 0)
            spread.left = NotebookPage{section - 1, NotebookPages};
    } else if (page >= 2) {
        spread.left = NotebookPage{section, page % 2 == 0 ? page : page - 1};
    }
    if (page % 2 == 1)
        spread.right = NotebookPage{section, page};
    else if (page >= 2 && page < NotebookPages)
        spread.right = NotebookPage{section, page + 1};
    return spread;
}

void OpenNotes()
{
    OpenArchive(ArchiveDefs::NotesArchive, site::OpenNotes.position);
}

void CloseNotes()
{
    CloseArchive(ArchiveDefs::NotesArchive, site::CloseNotes.position);
}

std::optional<QString> ReadNotesPage(const QString& key)
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(NotesArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, NotesArchive.Read);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    return NotesArchive.Read.PageText;
}

bool StoreNotesPage(const QString& key, const QString& richText)
{
    NotesRecord& page = NotesArchive.Write;
    // The write buffer is shared, so it is cleared to keep values of an earlier write out of this
    // record.
    page = {};
    page.PageText = richText;
    LastArchiveStatus = VmxPut(NotesArchive.Handle, key, page, WriteMode::Write);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// Must run before another notes read or write, which would replace the status it reports.
void ReportNotesPageNotStored()
{
    // Must stay a named local, so that it is still alive while the error is reported.
    const NotSavedOnRefusal notSaved(QStringLiteral("La pagina delle note non è stata salvata"));
    ReportArchiveError(site::StorePage);
}

void PrintNotesPage(const QString& richText)
{
    PrintRichTextStraight({}, richText);
}
