// A copy of the program that saves a workbook in the data directory's "Temp" folder again and
// again, for the tests that kill it on the way.
//
//   workbook-save-worker DATA_DIR FIRST COUNT
//
// Saves "Temp/conti.xlsx" COUNT times, its first cell "salvataggio N" for N from FIRST on, and
// prints "S N" once each is in place. Exits with 0 when all are saved, 2 when a save failed.
#include "core/RunValues.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    DataPath = QFile::decodeName(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int n = first; n < first + count; ++n) {
        sheet::SheetModel sheet;
        sheet.setCellText(1, 1, QStringLiteral("salvataggio %1").arg(n));
        for (int row = 2; row <= 40; ++row)
            sheet.setCellNumber(row, 1, n * 100 + row);
        if (!sheet::saveWorkbook(sheet, DataPath + QStringLiteral("Temp/conti.xlsx"))) {
            std::fprintf(stderr, "save %d failed\n", n);
            return 2;
        }
        std::printf("S %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
