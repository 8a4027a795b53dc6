#pragma once

#include <QStringList>

// The fonts the default printer can print with; the PDF printer stands in when no printer is
// installed, so there is always one. Missing common fonts whose metric-compatible free twin is
// installed are listed under their own name, since documents naming them print with the twin.
QStringList PrinterFontNames();
