#pragma once

#include <QFont>
#include <QString>

// The font a window was designed with, or a close free font when the machine lacks it:
// "MS Sans Serif" and other missing proportional fonts become the default sans font,
// "Courier New" a metric-compatible monospace.
QFont DesignFont(const QString& family, double pointSize);
