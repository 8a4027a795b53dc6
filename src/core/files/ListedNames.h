#pragma once

#include <QString>
#include <QStringList>

// The names `names` as a box lists them: the first three, and how many more.
QString ListedNames(const QStringList& names);
