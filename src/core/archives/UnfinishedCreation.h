#pragma once

#include <QString>

// Removes what the creation of the archive `name` leaves when its copy of the program dies inside
// it: the records file half made under a name of its own ("N.ISD.<pid>.part") and its journal.
// Only for an archive that no live copy can be creating meanwhile.
void RemoveUnfinishedCreation(const QString& name);
