#pragma once

#include <QString>
#include <QStringList>

// The asset picker "ricercab": the descriptions of the company's assets in the order of their
// description index, from the text the description field handed over.

// The lines of the picker for the typed text, as the list stores them ("&" doubled): the asset
// described exactly as typed, when there is one, then what `reads` + 1 forward reads of the index
// find after it. Reads a bounded number of entries, whatever the size of the archive; locks and
// reports nothing but the opening and closing of the archive.
QStringList AssetPickerLines(const QString& typed, int reads);

// The description a stored line answers: "&&" made single again.
QString AssetPickerAnswer(const QString& line);
