#pragma once

#include <QString>

// Shows the stored image of the document of the journal line `key` in the document-image window,
// which is loaded again with it (closed first when it is open). A line of another kind than a
// purchase or sales document, or one without a number, shows nothing.
void ShowJournalLineImage(const QString& key);
