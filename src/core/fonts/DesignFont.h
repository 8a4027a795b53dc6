#pragma once

#include <QFont>
#include <QString>

#include <span>

// The font a window was designed with, or a close free font when the machine lacks it:
// "Arial", "Courier New" and "Times New Roman" their free twins of the same letter widths,
// "MS Sans Serif" and other missing proportional fonts the default sans font.
QFont DesignFont(const QString& family, double pointSize);

// A desktop font and the free font with the same letter widths.
struct MetricTwin {
    const char* family;
    const char* twin;
};
std::span<const MetricTwin> MetricTwins();
