#pragma once

#include <QString>

// The user's list of the scratch folders the program's writes make beside what they write (a
// workbook's, a zip's, a whole file's, a backup's copies of the books), in the user's
// configuration folder: one note for each, made before the folder and removed with it. A copy
// killed while it writes leaves the folder and its note; the next start of the program by the
// same user on the same machine removes the folder, once nobody holds its lock (see
// `own_files::PrivateFolder`), wherever the user chose to write.
namespace scratch_folders {

// Notes that the scratch folder `name` is about to be made in the open folder `parent`, whose path
// is `parentPath`: the note's path, empty when none could be made (the write goes on unnoted).
QString note(int parent, const QString& parentPath, const QString& name);
// Removes the note `note` (nothing when empty).
void forget(const QString& note);

// Removes each folder the list names that is provably a dead copy's scratch folder: a folder
// itself (not a link, reached by its real path without following any), this user's own, and
// locked by no live copy. A folder some copy still writes in is kept with its note; a note whose
// folder is gone or is not such a folder is dropped, and what stands at its name left alone.
void removeDead();

} // namespace scratch_folders
