/*
 * Fills an image with the colour and saves it through a memory buffer, so no file is written.
 */
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>

QByteArray EncodedPicture(const char* format, QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
