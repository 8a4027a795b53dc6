// The RTF reader: any bytes read to an end without a crash or a hang, saying whether the text was
// whole; what it reads is written as 7-bit RTF that reads back whole to the same text and writes
// again the same.
#include "FuzzInput.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartOffscreen<QGuiApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs that do not start as RTF are refused at once; let every input reach the reader.
    QByteArray rtf(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!IsRtf(rtf))
        rtf.prepend("{\\rtf1 ");
    QTextDocument document;
    FUZZ_CHECK(ReadRtf(rtf, document).has_value());
    const QByteArray written = WriteRtf(document);
    for (const char byte : written)
        FUZZ_CHECK(static_cast<unsigned char>(byte) < 0x80);
    QTextDocument again;
    const std::optional<RtfRead> read = ReadRtf(written, again);
    FUZZ_CHECK(read && read->ending == RtfEnding::Whole);
    FUZZ_CHECK(again.toPlainText() == document.toPlainText());
    FUZZ_CHECK(WriteRtf(again) == written);
    return 0;
}
