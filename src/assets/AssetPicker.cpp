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
    static constexpr int DescriptionOnly[] = {1};
    // One read of the index from the text on, as the exact look-up and the forward reads after it
    // would find the entries: the asset described as typed, then `reads` + 1 more.
    FixedAssetRecord asset;
    bool first = true;
    int wanted = reads + 1;
    LastArchiveStatus = VmxScan(
        FixedAssetArchive.Handle, DescriptionIndex, typed, asset,
        [&](const QString&) {
            // The index may compare without letter case, as the exact look-up then does.
            if (first && asset.Description.compare(typed, Qt::CaseInsensitive) == 0)
                ++wanted;
            first = false;
            lines << DoubledAmpersands(asset.Description);
            return lines.size() < wanted;
        },
        DescriptionOnly);
    CloseFixedAssetArchive();
    return lines;
}

QString AssetPickerAnswer(const QString& line)
{
    return SingledAmpersands(line);
}
