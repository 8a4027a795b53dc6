// The spreadsheet window's "Apri" on a sound zip container whose members the reader reads hold any
// bytes: the input is those members apart by a zero byte, in the order of WorkbookMemberNames; a
// member the input does not reach is left out of the container.
#include "FuzzWorkbook.h"

#include <QApplication>

namespace {

const char* const WorkbookMemberNames[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
    "xl/styles.xml", "xl/sharedStrings.xml"};

QByteArray zipped(const QList<QByteArray>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    FUZZ_CHECK(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    FUZZ_CHECK(zip);
    zip_source_keep(target);
    for (qsizetype i = 0; i < members.size() && i < qsizetype(std::size(WorkbookMemberNames)); ++i) {
        zip_source_t* member = zip_source_buffer(zip, members[i].constData(), zip_uint64_t(members[i].size()), 0);
        FUZZ_CHECK(member && zip_file_add(zip, WorkbookMemberNames[i], member, ZIP_FL_ENC_UTF_8) >= 0);
    }
    FUZZ_CHECK(zip_close(zip) == 0);
    QByteArray bytes;
    FUZZ_CHECK(zip_source_open(target) == 0);
    char buffer[8192];
    zip_int64_t read = 0;
    while ((read = zip_source_read(target, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, qsizetype(read));
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartOffscreen<QApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzProgram program;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckWorkbookOpen(program, zipped(input.split('\0')));
    return 0;
}
