#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes `image` to `path` in `format` (an image writer's name: "jpg", "bmp", "tif") with 24 bits
// per pixel, replacing a file of that name only once the new one is complete. The error text when
// it fails (empty on success).
QString WriteImageFile(const QImage& image, const QString& path, const QByteArray& format);

// The image in the file at `path`; a null image when it cannot be read.
QImage ReadImageFile(const QString& path);
