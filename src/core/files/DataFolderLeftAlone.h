#pragma once

#include <QString>
#include <QStringList>

class UserFolderLook;

// Why the start may not work on the default data directory, the user's data folder, as a look at
// it (see UserFolderLook) found it: the books go only into a folder of the user's that no other
// user may write, in a home only the user may change, reached without following another user's
// link, so that nobody else can put a folder of theirs, or a link to where they choose, in its
// place. One text, for a box: the home's cause when the home or its path is not the user's alone
// (whatever stands at the name then is not acted on), otherwise what stands at the name; it
// begins "Il programma non può essere avviato", names the folder and the cause, and says what the
// user can do. Nothing when the books may go there.
QStringList DataFolderRefusedTexts(const UserFolderLook& look);
