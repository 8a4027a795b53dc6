#pragma once

#include <QByteArrayView>

// Splits RTF bytes into tokens, one at a time, without recursion and without copying the input.
// Malformed pieces (a bad hex escape, an escape cut by the end of the file) are dropped; the
// tokenizer never reads past the end.
struct RtfToken {
    enum class Kind { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, Text, HexByte, Binary };

    Kind kind = Kind::End;
    QByteArrayView word;    // ControlWord: its letters
    bool hasParameter = false;
    int parameter = 0;      // clamped to the range of a 32-bit integer
    char symbol = 0;        // ControlSymbol: the character after the backslash
    QByteArrayView bytes;   // Text: a run of plain bytes; Binary: the raw data of \binN
    unsigned char byte = 0; // HexByte: the value of \'hh

    static RtfToken of(Kind kind)
    {
        RtfToken token;
        token.kind = kind;
        return token;
    }
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    RtfToken next();
    qsizetype position() const { return m_pos; }
    // True once the end of the input cut an escape or the data of \binN short.
    bool cut() const { return m_cut; }

private:
    RtfToken controlWord();
    RtfToken escape();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
    bool m_cut = false;
};

// The value of a hexadecimal digit, or -1.
int RtfHexDigit(char c);
