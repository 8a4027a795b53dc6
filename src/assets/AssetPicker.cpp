#include "assets/AssetPicker.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/text/ListText.h"

QStringList AssetPickerLines(const QString& typed, int reads)
{
    QStringList lines;
    OpenFixedAssetArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return lines;
    constexpr int DescriptionIndex = 1;
    QString indexKey, primaryKey;
    FixedAssetRecord& asset = FixedAssetArchive.Read;
    // The exact look-up both gives the first line and places the reading where the text falls.
    LastArchiveStatus = VmxGet(FixedAssetArchive.Handle, DescriptionIndex, ReadMode::Equal, typed, indexKey, primaryKey, asset);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        lines << DoubledAmpersands(asset.Description);
    for (int read = 0; read <= reads; ++read) {
        LastArchiveStatus = VmxGet(FixedAssetArchive.Handle, DescriptionIndex, ReadMode::Next, QString(), indexKey, primaryKey, asset);
        // Past the end of the index every further read fails as well.
        if (LastArchiveStatus != ArchiveStatus::Ok)
            break;
        lines << DoubledAmpersands(asset.Description);
    }
    CloseFixedAssetArchive();
    return lines;
}

QString AssetPickerAnswer(const QString& line)
{
    return SingledAmpersands(line);
}
