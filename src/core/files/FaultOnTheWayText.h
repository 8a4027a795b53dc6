#pragma once

#include "core/files/OwnFiles.h"

#include <QString>

// What a walk to one of the user's folders met on its way (see own_files::openUsersFolder), as a
// box says it: the folder or file by its path, the cause, and what to do, and who can do it (the
// user for the user's own folder, otherwise the system's administrator). `home` is the folder the
// walk went to, `kept` the words for the folder it holds ("cartella dei dati …"). Begins in lower
// case, to follow the words before it.
QString FaultOnTheWayText(const own_files::FaultOnTheWay& fault, const QString& home, const QString& kept);
