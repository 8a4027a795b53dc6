#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// A picture of one colour, encoded as a file of `format` ("PNG", "JPEG") would hold it.
QByteArray EncodedPicture(const char* format, QColor colour, QSize size);
