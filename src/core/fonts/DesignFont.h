#pragma once

#include <QFont>
#include <QString>

#include <span>

// The font a window was designed with, drawn in a close free font when the machine lacks it:
// "Arial", "Courier New" and "Times New Roman" in their free twins of the same letter widths,
// "MS Sans Serif" and other missing proportional fonts in the default sans font. Its family()
// stays the design name either way.
QFont DesignFont(const QString& family, double pointSize);

// A desktop font and the free font with the same letter widths.
struct MetricTwin {
    const char* family;
    const char* twin;
};
std::span<const MetricTwin> MetricTwins();
