/*
 * Decodes the bytes of RTF text by code page and encodes text as Windows-1252. CodePageDecoder
 * keeps one converter for each page it has met and falls back on FromWindows1252() for a page
 * without one. FromWindows1252() and Windows1252Byte() read the same table, HighControls, in
 * opposite directions, so that a byte read from Windows-1252 is written back as the same byte.
 */
#include "core/richtext/CodePages.h"

#include <QStringDecoder>

#include <map>

namespace {

// Windows-1252 0x80 to 0x9F; 0 where the code page leaves the byte unassigned.
constexpr char16_t HighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F the byte is its own character number: 0x80 gives U+20AC, while 0xE9 stays
// U+00E9. An unassigned byte such as 0x81 stays U+0081.
char16_t windows1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0 && HighControls[byte - 0x80] != 0)
        return HighControls[byte - 0x80];
    return byte;
}

} // namespace

int CodePageOfCharset(int charset, int fallback)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return fallback;
    }
}

struct CodePageDecoder::Converters {
    std::map<int, QStringDecoder> byPage;
};

CodePageDecoder::CodePageDecoder() : m_converters(std::make_unique<Converters>()) {}
CodePageDecoder::~CodePageDecoder() = default;

QString CodePageDecoder::decode(int codePage, const QByteArray& bytes)
{
    if (codePage == Windows1252)
        return FromWindows1252(bytes);
    auto found = m_converters->byPage.find(codePage);
    if (found == m_converters->byPage.end()) {
        // Qt may know a page under "windows-N" or only under "cpN", so both are tried. An invalid
        // decoder is stored as well, so the search for an unknown page is made once.
        QByteArray name = codePage == 10000 ? QByteArray("macintosh") : "windows-" + QByteArray::number(codePage);
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
        found = m_converters->byPage.emplace(codePage, std::move(decoder)).first;
    }
    if (!found->second.isValid())
        return FromWindows1252(bytes);
    // A decoder lives on between calls; an incomplete multi-byte character at the end of the last
    // bytes must not run into these.
    found->second.resetState();
    return found->second.decode(bytes);
}

unsigned char Windows1252Byte(char16_t c)
{
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    // The five bytes the code page leaves undefined read as the control characters of their number
    // and are written back as they were read.
    if (c >= 0x80 && c < 0xA0 && HighControls[c - 0x80] == 0)
        return static_cast<unsigned char>(c);
    // The test for 0 keeps U+0000 from matching an unassigned entry. U+0152 stands at index 12 and
    // gives 0x8C.
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c && c != 0)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(windows1252Char(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray ToWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            bytes += char(c.unicode());
        else if (const unsigned char byte = Windows1252Byte(c.unicode()); byte != 0)
            bytes += char(byte);
        else
            bytes += '?';
    }
    return bytes;
}
