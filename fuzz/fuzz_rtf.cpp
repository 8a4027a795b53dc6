// The RTF reader: any bytes read to an end without a crash or a hang; what it reads is written as
// 7-bit RTF that reads back to the same text and writes again the same.
#include "FuzzInput.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs that do not start as RTF are refused at once; let every input reach the reader.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    FUZZ_CHECK(ReadRtf(rtf, document).has_value());
    const QByteArray written = WriteRtf(document);
    for (const char byte : written)
        FUZZ_CHECK(static_cast<unsigned char>(byte) < 0x80);
    QTextDocument again;
    FUZZ_CHECK(ReadRtf(written, again).has_value());
    FUZZ_CHECK(again.toPlainText() == document.toPlainText());
    FUZZ_CHECK(WriteRtf(again) == written);
    return 0;
}
