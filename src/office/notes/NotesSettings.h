#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The look of the notes windows, record "1" of "parnot": caption, colour and caption colour of
// each tab, and the notebook's cover colour.

enum class NotesLayoutKind { Notebook, Cards };

// Tabs of the layout: 5 sections or 8 cards.
int NotesTabCount(NotesLayoutKind layout);

// One tab's settings as a settings window shows them. Caption colour: 1 white, 2 black, 0 neither.
struct NotesTabSetting {
    QString caption;
    std::int32_t colour = 0;
    std::int16_t captionColour = 0;
    bool operator==(const NotesTabSetting&) const = default;
};

// Reads record "1" into the settings' read buffer, reporting a failed read; the archive is open
// only meanwhile.
void ReadNotesSettings();

// The layout's tabs as the read buffer holds them.
std::vector<NotesTabSetting> NotesTabSettings(NotesLayoutKind layout);

// Stores the layout's tabs (and, for the notebook, the cover colour), keeping the other layout's
// settings as they are stored now, then reads the record back into the read buffer. Everything the
// window does not set is written as 0 or empty, a caption colour with no choice too.
void SaveNotesSettings(NotesLayoutKind layout, const std::vector<NotesTabSetting>& tabs, std::int32_t coverColour);
