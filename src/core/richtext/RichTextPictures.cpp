/*
 * Stores encoded pictures as resources of a QTextDocument and gets their bytes back. AddPicture()
 * makes the name under which PictureBytes() later finds the resource; KindOfPicture() goes by the
 * first bytes alone.
 */
#include "core/richtext/RichTextPictures.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

namespace {

const QString PictureScheme = QStringLiteral("zelpa-picture");

QByteArray encodedAsPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A picture that could not be loaded or saved gives empty bytes.
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

PictureKind KindOfPicture(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureKind::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureKind::Jpeg;
    return PictureKind::None;
}

QString AddPicture(QTextDocument& document, const QByteArray& encoded)
{
    // The count is kept as a property of the document, so names stay unique in it across calls:
    // the first is "zelpa-picture:1".
    const int number = document.property("zelpaPictures").toInt() + 1;
    document.setProperty("zelpaPictures", number);
    const QString name = PictureScheme + QStringLiteral(":") + QString::number(number);
    document.addResource(QTextDocument::ImageResource, QUrl(name), encoded);
    return name;
}

QByteArray PictureBytes(const QTextDocument& document, const QString& name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.userType() == QMetaType::QByteArray) {
        const QByteArray bytes = resource.toByteArray();
        // Bytes of another format are decoded and encoded again as PNG; if they cannot be decoded,
        // the result is empty.
        if (KindOfPicture(bytes) != PictureKind::None)
            return bytes;
        QImage image;
        image.loadFromData(bytes);
        return encodedAsPng(image);
    }
    if (resource.userType() == QMetaType::QImage)
        return encodedAsPng(resource.value<QImage>());
    if (resource.userType() == QMetaType::QPixmap)
        return encodedAsPng(resource.value<QPixmap>().toImage());
    return {};
}
