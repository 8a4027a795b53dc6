/*
 * Passes a page image with its format setting on to the image file writer, and checks the fields
 * that name a document's files.
 */
#include "office/images/DocumentImageSave.h"

#include "core/imaging/ImageFiles.h"

QString SaveDocumentImage(const QImage& page, const QString& path, int formatSetting)
{
    return WriteImageFile(page, path, ImageWriterFormat(formatSetting));
}

QString DocumentFieldsFault(const QString& folder, int registerNumber, DocumentSide side, double number)
{
    if (folder.isEmpty())
        return QStringLiteral("Non è stato indicato il percorso");
    if (registerNumber == 0)
        return QStringLiteral("Non è stato inserito il numero del registro");
    // Zero counts as not entered; the side changes only the wording of the message.
    if (number == 0)
        return side == DocumentSide::Sales ? QStringLiteral("Non è stato inserito il numero della fattura")
                                           : QStringLiteral("Non è stato inserito il numero del protocollo");
    return {};
}
