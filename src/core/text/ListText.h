#pragma once

#include <QString>

// The list control takes a single "&" as a mnemonic mark, so a name goes into a list with every
// "&" doubled and comes back as a name with every "&&" made single again.
QString DoubledAmpersands(const QString& name);
QString SingledAmpersands(const QString& line);

// What the list shows for a stored line: "&&" as "&", a single "&" (a mnemonic mark) not at all.
QString ShownListText(const QString& line);
