#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Pictures of a rich-text document keep the bytes of their PNG or JPEG file, so that saving writes
// them back unchanged.

enum class PictureKind { None, Png, Jpeg };

PictureKind KindOfPicture(const QByteArray& bytes);

// Adds the encoded picture to the document's resources and returns the name an image format uses.
QString AddPicture(QTextDocument& document, const QByteArray& encoded);

// The encoded bytes of the picture an image format names: kept bytes, or the picture encoded as PNG
// when the document holds it as an image (or can load it by its name). Empty when there is none.
QByteArray PictureBytes(const QTextDocument& document, const QString& name);
