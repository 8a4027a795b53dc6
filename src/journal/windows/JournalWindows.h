#pragma once

// Registers the windows of journal entry and review with the window registry.
void RegisterJournalWindows();
