#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Windows code pages of RTF text: the one of the document (\ansicpgN) and those of its fonts'
// character sets (\fcharsetN).

constexpr int Windows1252 = 1252;

// The code page of an RTF font character set; `fallback` for the default and unknown sets.
int CodePageOfCharset(int charset, int fallback);

// Decodes bytes of one code page. Windows-1252 is built in; the others come from the system's
// converters, and a code page the system does not know is read as Windows-1252.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    QString decode(int codePage, const QByteArray& bytes);

private:
    struct Converters;
    std::unique_ptr<Converters> m_converters;
};

// The Windows-1252 byte of `c`, or 0 when Windows-1252 has no such character (or it is below 0x80).
unsigned char Windows1252Byte(char16_t c);

// The text in Windows-1252; a character the code page lacks becomes "?", as the system's conversion does.
QByteArray ToWindows1252(const QString& text);

// Windows-1252 text: every byte becomes its character.
QString FromWindows1252(const QByteArray& bytes);
