// The spreadsheet window's "Apri" on any bytes as the workbook file the user chose.
#include "FuzzWorkbook.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartOffscreen<QApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzProgram program;
    CheckWorkbookOpen(program, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
