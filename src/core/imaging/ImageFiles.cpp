#include "core/imaging/ImageFiles.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// JPEG pages are written at quality 95 of 100: scanned documents keep small print legible and the
// files stay a fraction of the uncompressed page.
constexpr int JpegQuality = 95;

} // namespace

QString WriteImageFile(const QImage& image, const QString& path, const QByteArray& format)
{
    if (image.isNull())
        return QStringLiteral("no image");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, format);
    if (format == "jpg" || format == "jpeg")
        writer.setQuality(JpegQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QImage ReadImageFile(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}
