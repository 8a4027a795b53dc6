/*
 * Builds the names of document image files and finds the pages of a stored document. The names all
 * start from DocumentImageStem, and saving and finding go through the same functions, so a change
 * to the naming affects both and hides files already stored. The format setting is part of the
 * search: pages saved under another extension are not found.
 */
#include "office/images/DocumentImageFiles.h"

#include "core/files/OwnFiles.h"

namespace {

constexpr int MaxPages = 99;

} // namespace

int EffectiveImageFormat(int setting)
{
    // Settings such as 0 or 4 become 1.
    return setting >= 1 && setting <= 3 ? setting : 1;
}

QString ImageExtension(int setting)
{
    switch (EffectiveImageFormat(setting)) {
    case 2: return QStringLiteral(".bmp");
    case 3: return QStringLiteral(".tif");
    default: return QStringLiteral(".jpg");
    }
}

QByteArray ImageWriterFormat(int setting)
{
    return ImageExtension(setting).mid(1).toLatin1();
}

QString DocumentImageStem(const DocumentImageKey& key)
{
    const QString folder = key.folder.endsWith(u'/') ? key.folder : key.folder + u'/';
    // Folder "img", year "2024", company "01", sales, register 1 and number 123 give
    // "img/202401-V-1-00123-". A number of more than five digits is written in full.
    return folder + key.year + key.company + (key.side == DocumentSide::Purchase ? QStringLiteral("-A-") : QStringLiteral("-V-"))
        + QString::number(key.registerNumber) + u'-' + QStringLiteral("%1").arg(key.number, 5, 10, QLatin1Char('0')) + u'-';
}

QString DocumentImageFile(const DocumentImageKey& key, int page, int totalPages, int formatSetting)
{
    // With one page in total the page number is ignored and "0" is used.
    return DocumentImageStem(key) + (totalPages == 1 ? QStringLiteral("0") : QString::number(page)) + ImageExtension(formatSetting);
}

QString DocumentImagePageFile(const DocumentImageKey& key, int page, int formatSetting)
{
    return DocumentImageStem(key) + QString::number(page) + ImageExtension(formatSetting);
}

std::optional<DocumentImagePages> FindDocumentImagePages(const DocumentImageKey& key, int formatSetting)
{
    const QString single = DocumentImageFile(key, 1, 1, formatSetting);
    if (own_files::leadsSomewhere(single))
        return DocumentImagePages{1, single};
    int count = 0;
    // Counting stops at the first gap: with pages 1, 2 and 4 on disk the count is 2.
    while (count < MaxPages && own_files::leadsSomewhere(DocumentImagePageFile(key, count + 1, formatSetting)))
        ++count;
    if (count == 0)
        return std::nullopt;
    return DocumentImagePages{count, DocumentImagePageFile(key, 1, formatSetting)};
}

std::optional<DocumentHandOver> HandOverFromJournalLine(const JournalLineRecord& line)
{
    DocumentHandOver handOver;
    if (line.EntryKind == QLatin1String("fa") || line.EntryKind == QLatin1String("ca")) {
        handOver.side = DocumentSide::Purchase;
        handOver.number = line.VatProtocol.trimmed().toDouble();
    } else if (line.EntryKind == QLatin1String("fv") || line.EntryKind == QLatin1String("cv")) {
        handOver.side = DocumentSide::Sales;
        handOver.number = line.DocumentNumber.trimmed().toDouble();
    }
    if (handOver.number == 0)
        return std::nullopt;
    handOver.registerNumber = line.VatRegister.trimmed().toInt();
    return handOver;
}
