#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures of the information windows: a sketch of one of the maker's programs at work, a
// window with its title, a form and a table, in the program's accent colour.
QPixmap ProductPicture(const QSize& size, const QString& title, const QColor& accent);
