/*
 * Loads and stores the single settings record that holds the tabs of both notes layouts. The
 * shared read buffer carries the data: ReadNotesSettings fills it, and NotesTabSettings copies the
 * tabs out of it after the archive is closed. Saving rebuilds the whole record from the caller's
 * tabs and the stored values of the other layout, then fills the read buffer again.
 */
#include "office/notes/NotesSettings.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadSettings = CallSite(Read, ArchiveDefs::NotesParameterArchive, 1312);
constexpr ArchiveCallSite StoreSettings = CallSite(Write, ArchiveDefs::NotesParameterArchive, 1311);
} // namespace site

const QString SettingsKey = QStringLiteral("1");

void readRecord()
{
    QString indexKey, primaryKey;
    ArchiveCall(site::ReadSettings, VmxGet(NotesParameterArchive.Handle, 0, ReadMode::Equal, SettingsKey, indexKey,
                                           primaryKey, NotesParameterArchive.Read));
}

} // namespace

int NotesTabCount(NotesLayoutKind layout)
{
    return layout == NotesLayoutKind::Notebook ? 5 : 8;
}

void ReadNotesSettings()
{
    OpenNotesParameterArchive();
    readRecord();
    CloseNotesParameterArchive();
}

// Does no reading of its own, so ReadNotesSettings or SaveNotesSettings must have run before.
std::vector<NotesTabSetting> NotesTabSettings(NotesLayoutKind layout)
{
    const NotesParameterRecord& r = NotesParameterArchive.Read;
    std::vector<NotesTabSetting> tabs;
    for (int i = 1; i <= NotesTabCount(layout); ++i) {
        // The record's arrays are used from element 1, the returned vector from 0: tab 1 is
        // element 1 there and tabs[0] here.
        const std::size_t e = std::size_t(i);
        if (layout == NotesLayoutKind::Notebook)
            tabs.push_back({r.NotebookTabCaption[e], r.NotebookTabColor[e], r.NotebookCaptionColor[e]});
        else
            tabs.push_back({r.CardTabCaption[e], r.CardTabColor[e], r.CardCaptionColor[e]});
    }
    return tabs;
}

void SaveNotesSettings(NotesLayoutKind layout, const std::vector<NotesTabSetting>& tabs, std::int32_t coverColour)
{
    OpenNotesParameterArchive();
    // Read again just before the write, because the record is replaced as a whole and the other
    // layout's values must come from what is stored now.
    readRecord();
    const NotesParameterRecord& stored = NotesParameterArchive.Read;
    NotesParameterRecord& w = NotesParameterArchive.Write;
    w = {};
    const bool notebook = layout == NotesLayoutKind::Notebook;
    for (int i = 1; i <= NotesTabCount(NotesLayoutKind::Notebook); ++i) {
        const std::size_t e = std::size_t(i);
        // A tab missing from a short `tabs` keeps its stored values: with three tabs given for the
        // notebook, tabs 4 and 5 stay as they were.
        const bool mine = notebook && std::size_t(i - 1) < tabs.size();
        w.NotebookTabCaption[e] = mine ? tabs[e - 1].caption : stored.NotebookTabCaption[e];
        w.NotebookTabColor[e] = mine ? tabs[e - 1].colour : stored.NotebookTabColor[e];
        w.NotebookCaptionColor[e] = mine ? tabs[e - 1].captionColour : stored.NotebookCaptionColor[e];
    }
    for (int i = 1; i <= NotesTabCount(NotesLayoutKind::Cards); ++i) {
        const std::size_t e = std::size_t(i);
        const bool mine = !notebook && std::size_t(i - 1) < tabs.size();
        w.CardTabCaption[e] = mine ? tabs[e - 1].caption : stored.CardTabCaption[e];
        w.CardTabColor[e] = mine ? tabs[e - 1].colour : stored.CardTabColor[e];
        w.CardCaptionColor[e] = mine ? tabs[e - 1].captionColour : stored.CardCaptionColor[e];
    }
    // For the cards, `coverColour` is ignored and the stored colour kept.
    w.NotebookCoverColor = notebook ? coverColour : stored.NotebookCoverColor;
    ArchiveCall(site::StoreSettings, VmxPut(NotesParameterArchive.Handle, SettingsKey, w, WriteMode::Write));
    // Brings the read buffer in line with the stored record, so that NotesTabSettings then gives
    // the new values.
    readRecord();
    CloseNotesParameterArchive();
}
