#pragma once

#include "core/records/JournalRecords.h"

#include <QString>
#include <optional>

// The image files of a registered document, one per page, in the images folder: year, company,
// side ("-A-" purchases, "-V-" sales), VAT register, "-", number in at least five digits, "-", the
// page part ("0" for a document of one page, else the page from 1) and the extension of the image
// format. The capture, the viewer and the account cards all name them here.

enum class DocumentSide { Purchase = 1, Sales = 2 };

struct DocumentImageKey {
    QString folder;
    QString year;
    QString company;
    DocumentSide side = DocumentSide::Purchase;
    int registerNumber = 1;
    qint64 number = 0;
};

// The image format setting: 1 JPEG, 2 BMP, 3 TIFF; any other value saves JPEG, so a page is never
// lost for want of a format.
int EffectiveImageFormat(int setting);
QString ImageExtension(int setting);
// The format's name for an image writer ("jpg", "bmp", "tif").
QByteArray ImageWriterFormat(int setting);

// Everything of a page's file name but the page part and the extension, folder included.
QString DocumentImageStem(const DocumentImageKey& key);
// The file of page `page` (from 1) of a document of `totalPages` pages.
QString DocumentImageFile(const DocumentImageKey& key, int page, int totalPages, int formatSetting);

// The pages of a stored document: the one-page file wins; else pages 1, 2, ... up to 99 as long as
// they follow each other. None when neither the one-page file nor page 1 exists.
struct DocumentImagePages {
    int count = 0;
    QString firstFile;
};
std::optional<DocumentImagePages> FindDocumentImagePages(const DocumentImageKey& key, int formatSetting);
// The file of page `page` of a document of several pages.
QString DocumentImagePageFile(const DocumentImageKey& key, int page, int formatSetting);

// The document a journal line belongs to, as the account cards hand it to the viewer: purchase
// invoices and credit notes ("fa", "ca") by their VAT protocol, sales ones ("fv", "cv") by their
// number, with the line's VAT register. None for other lines or a document without number.
struct DocumentHandOver {
    DocumentSide side = DocumentSide::Purchase;
    int registerNumber = 0;
    double number = 0;
    bool operator==(const DocumentHandOver&) const = default;
};
std::optional<DocumentHandOver> HandOverFromJournalLine(const JournalLineRecord& line);
