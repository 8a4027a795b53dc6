#include "core/imaging/ImageFiles.h"

#include "core/files/OwnFiles.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>
#include <cstring>

namespace {

// JPEG pages are written at quality 95 of 100: scanned documents keep small print legible and the
// files stay a fraction of the uncompressed page.
constexpr int JpegQuality = 95;

} // namespace

QString WriteImageFile(const QImage& image, const QString& path, const QByteArray& format)
{
    if (image.isNull())
        return QStringLiteral("no image");
    // The folder is the user's choice and is followed as named; the file is written through a new
    // file beside its name and put in its place, a link standing there replaced.
    own_files::Replacement saved(path, own_files::Reached::AsNamed);
    QFile file;
    if (!saved.isOpen() || !file.open(saved.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return QString::fromLocal8Bit(std::strerror(errno));
    QImageWriter writer(&file, format);
    if (format == "jpg" || format == "jpeg")
        writer.setQuality(JpegQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return writer.errorString();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (!saved.commit())
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QImage ReadImageFile(const QString& path)
{
    // Never kept waiting by a pipe at the image's name.
    QFile file;
    if (!own_files::openForReading(file, path))
        return {};
    QImageReader reader(&file);
    return reader.read();
}
