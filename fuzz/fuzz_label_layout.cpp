// The label window's layout file (".eti") on any bytes: read value by value as far as the file holds
// them; what was read writes a file that reads back whole to the same layout and writes the same.
#include "FuzzInput.h"
#include "office/labels/LabelLayout.h"

#include <QGuiApplication>

namespace {

bool operator==(const LabelLayout& a, const LabelLayout& b)
{
    return a.paper == b.paper && a.customHeight == b.customHeight && a.columns == b.columns && a.rows == b.rows
        && a.width == b.width && a.height == b.height && a.leftMargin == b.leftMargin && a.topMargin == b.topMargin
        && a.font == b.font && a.alignment == b.alignment && a.lines == b.lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartOffscreen<QGuiApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LabelLayout layout;
    ReadLabelLayoutBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), layout);
    const QByteArray written = LabelLayoutBytes(layout);
    LabelLayout again;
    FUZZ_CHECK(ReadLabelLayoutBytes(written, again));
    FUZZ_CHECK(again == layout);
    FUZZ_CHECK(LabelLayoutBytes(again) == written);
    return 0;
}
