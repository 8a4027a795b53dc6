#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The pages of the notes "nn": the notebook's 5 sections of 10 pages, keyed "1", the section digit
// and the page in two digits ("1310"), and the 8 cards, keyed "2", the card digit and "00".

inline constexpr int NotebookSections = 5;
inline constexpr int NotebookPages = 10;
inline constexpr int NotesCards = 8;

// The box of the notes window whose context menu is open: 1 the notebook's left page, 2 its right
// page, 3 the card.
inline std::int16_t NotesPopupTarget = 0;
// The card in front when the cards last closed in this run.
inline std::int16_t LastNotesCard = 0;

QString NotebookPageKey(int section, int page);
QString NotesCardKey(int card);

// A page of the notebook.
struct NotebookPage {
    int section = 0;
    int page = 0;
    bool operator==(const NotebookPage&) const = default;
};

// What the two boxes of the notebook show, and store, when the tab control shows page `page`
// (0 to 10) of section `section`: a spread of two facing pages, of which a side may have none. At
// page 0 of sections 1 to 4 the left side is page 10 of the section before.
struct NotebookSpread {
    std::optional<NotebookPage> left;
    std::optional<NotebookPage> right;
};
NotebookSpread SpreadAt(int section, int page);

// Opens and closes the notes, reporting both.
void OpenNotes();
void CloseNotes();

// The page's stored text, or nothing when it has no record or the read fails; not reported.
std::optional<QString> ReadNotesPage(const QString& key);
// Stores the page's text at once; a failure is kept in LastArchiveStatus, not reported. True when
// stored.
bool StoreNotesPage(const QString& key, const QString& richText);
// Reports the failure StoreNotesPage left in LastArchiveStatus, as the write of a page that was not
// saved.
void ReportNotesPageNotStored();

// Prints one box's text straight to the printer.
void PrintNotesPage(const QString& richText);
