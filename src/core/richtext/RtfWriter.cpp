/*
 * Turns a QTextDocument into RTF bytes. The body is built first, because the font and colour
 * tables that stand before it in the result fill up while runs are written. Blocks are walked in
 * order: cells and rows open and close around them, and each block becomes a paragraph of runs,
 * fields and pictures. Runs share a record of the last character attributes written, so that each
 * states just its differences; fields save and restore that record, because an RTF group ends its
 * own formatting.
 */
#include "core/richtext/RtfWriter.h"

#include "core/richtext/CodePages.h"
#include "core/richtext/RichTextBuilder.h"
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <vector>

namespace {

// Text width of an A4 page with margins of one inch, for tables whose columns have no fixed width.
constexpr int DefaultTextWidth = 11906 - 2 * 1440;
constexpr int HexBytesPerLine = 64;

// Adds no space after the number: the caller must follow it with another control word, a delimiter
// or a space, or a digit of the text would join the value.
void appendNumber(QByteArray& out, const char* word, int value)
{
    out.append(word);
    out.append(QByteArray::number(value));
}

void appendHex(QByteArray& out, unsigned char byte)
{
    static const char hex[] = "0123456789abcdef";
    const char escape[4] = {'\\', '\'', hex[byte >> 4], hex[byte & 15]};
    out.append(escape, 4);
}

// Appends a font name: only escapes that a font table reads, hexadecimal bytes and \uN.
void appendFontName(QByteArray& out, QStringView name)
{
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        // A semicolon ends an entry of the font table, so one inside a name would cut the name
        // short.
        if (c == u';')
            continue;
        if (c == u'\\' || c == u'{' || c == u'}') {
            out.append('\\');
            out.append(static_cast<char>(c));
        } else if (c < 0x20) {
            appendHex(out, static_cast<unsigned char>(c));
        } else if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (const unsigned char byte = Windows1252Byte(c); byte != 0) {
            appendHex(out, byte);
        } else {
            appendNumber(out, "\\u", static_cast<qint16>(c));
            out.append('?');
        }
    }
}

// Appends text escaped for RTF.
void appendEscaped(QByteArray& out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\': out.append("\\\\"); continue;
        case u'{': out.append("\\{"); continue;
        case u'}': out.append("\\}"); continue;
        case u'\t': out.append("\\tab "); continue;
        case 0x2028: out.append("\\line "); continue;
        case 0x00A0: out.append("\\~"); continue;
        case 0x00AD: out.append("\\-"); continue;
        case 0x2011: out.append("\\_"); continue;
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (const unsigned char byte = Windows1252Byte(c); byte != 0) {
            appendHex(out, byte);
        } else {
            appendNumber(out, "\\u", static_cast<qint16>(c));
            out.append('?');
        }
    }
}

// Character attributes as written, so that a run writes only what changes from the run before.
struct Look {
    // The defaults are the state after \plain, which write() puts before the body: font 0 and 24
    // half points, that is 12 points. The two must agree, or the first run would leave out a
    // change it needs.
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;
    int background = 0;
};

struct CellPlace {
    QTextTable* table = nullptr;
    int row = -1;
    int column = -1;

    bool sameCell(const CellPlace& other) const
    {
        return table == other.table && row == other.row && column == other.column;
    }
};

// Serves for one write(): the body, the tables and the look grow during the work and are not
// reset. The document is held by reference and must outlive the writer.
class RtfWriter {
public:
    RtfWriter(const QTextDocument& document, const PageTwips& page) : m_document(document), m_page(page)
    {
        m_defaultFamily = document.defaultFont().family();
        m_defaultPoints = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12.0;
        // Entry 0 must be the default family, since \deff0 in the header points to it.
        m_fonts.append(m_defaultFamily);
    }

    QByteArray write();

private:
    void writeBody();
    void writeRowDefinition(QTextTable* table);
    void writeParagraph(const QTextBlock& block, bool inTable);
    void writeRun(const QTextCharFormat& format, QStringView text);
    void writePicture(const QTextImageFormat& format);
    int fontIndex(const QTextCharFormat& format);
    int colourIndex(const QColor& colour);
    int textWidth() const;

    const QTextDocument& m_document;
    PageTwips m_page;
    QString m_defaultFamily;
    double m_defaultPoints;
    QStringList m_fonts;
    std::vector<QRgb> m_colours;
    QByteArray m_body;
    Look m_look;
};

QByteArray RtfWriter::write()
{
    // Must come before the header: it fills m_fonts and m_colours, which the loops below write
    // out.
    writeBody();
    QByteArray out;
    out.reserve(m_body.size() + 512);
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        appendNumber(out, "{\\f", i);
        out.append("\\fnil\\fcharset0 ");
        appendFontName(out, m_fonts[i]);
        out.append(";}");
    }
    // The lone semicolon is entry 0, the default colour that \cf0 and \highlight0 go back to.
    out.append("}\n{\\colortbl;");
    for (const QRgb colour : m_colours) {
        appendNumber(out, "\\red", qRed(colour));
        appendNumber(out, "\\green", qGreen(colour));
        appendNumber(out, "\\blue", qBlue(colour));
        out.append(';');
    }
    out.append("}\n{\\*\\generator Zelpa 6;}\n");
    const std::pair<const char*, int> pageValues[] = {{"\\paperw", m_page.width},
        {"\\paperh", m_page.height}, {"\\margl", m_page.marginLeft}, {"\\margr", m_page.marginRight},
        {"\\margt", m_page.marginTop}, {"\\margb", m_page.marginBottom}};
    for (const auto& [word, value] : pageValues)
        if (value > 0)
            appendNumber(out, word, value);
    out.append("\n\\plain ");
    out.append(m_body);
    out.append("}\n");
    return out;
}

// A paragraph or cell is closed when the next block begins, for its end mark depends on where that
// block is. In a table of two columns, going from A1 to B1 writes \cell, from B1 to A2 \cell and
// \row, and a second paragraph in the same cell \par.
void RtfWriter::writeBody()
{
    CellPlace previous;
    bool written = false;
    bool lastEmpty = false;
    bool afterTable = false;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        CellPlace place;
        if (QTextTable* table = QTextCursor(block).currentTable()) {
            const QTextTableCell cell = table->cellAt(block.position());
            place = {table, cell.row(), cell.column()};
        }
        // A table at the very start of a document always has an empty paragraph before it.
        if (!written && !place.table && block.length() <= 1 && block.next().isValid()
            && QTextCursor(block.next()).currentTable())
            continue;
        if (written) {
            if (!previous.table) {
                m_body.append("\\par\n");
            } else if (previous.sameCell(place)) {
                m_body.append("\\par\n");
            } else {
                m_body.append("\\cell\n");
                if (place.table != previous.table || place.row != previous.row)
                    m_body.append("\\row\n");
            }
        }
        // A row's definition must stand before the text of its cells, so it comes right after the
        // \row of the row before.
        if (place.table && (place.table != previous.table || place.row != previous.row))
            writeRowDefinition(place.table);
        afterTable = previous.table && !place.table;
        writeParagraph(block, place.table != nullptr);
        // A block's length counts its separator, so 1 means no text. The first block written does
        // not count, which keeps an empty document free of a \par.
        lastEmpty = written && !place.table && block.length() <= 1;
        previous = place;
        written = true;
    }
    if (previous.table)
        m_body.append("\\cell\n\\row\n");
    // An empty last paragraph has no text to open it when read: its paragraph mark does.
    else if (lastEmpty && !afterTable)
        m_body.append("\\par\n");
}

int RtfWriter::textWidth() const
{
    if (m_page.width > m_page.marginLeft + m_page.marginRight && m_page.width > 0)
        return m_page.width - m_page.marginLeft - m_page.marginRight;
    return DefaultTextWidth;
}

void RtfWriter::writeRowDefinition(QTextTable* table)
{
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const int width = textWidth();
    std::vector<double> widths(columns, 0);
    double fixed = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[c] = std::min(UnitsToTwips(length.rawValue()), RichTextBuilder::MaxCellWidth);
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = std::min(width * length.rawValue() / 100.0, double(RichTextBuilder::MaxCellWidth));
        else
            ++open;
        fixed += widths[c];
    }
    const double share = open > 0 ? std::max(width - fixed, 0.0) / open : 0;
    m_body.append("\\trowd");
    appendNumber(m_body, "\\trgaph", UnitsToTwips(format.cellPadding()));
    double edge = 0;
    for (int c = 0; c < columns; ++c) {
        if (format.border() > 0)
            m_body.append("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10");
        // \cellx takes the right edge of the cell, not its width. Rounding the running sum keeps
        // errors from adding up: three open columns in 9026 twips end at 3009, 6017 and 9026.
        edge += widths[c] > 0 ? widths[c] : share;
        appendNumber(m_body, "\\cellx", qRound(edge));
    }
    m_body.append("\n");
}

void RtfWriter::writeParagraph(const QTextBlock& block, bool inTable)
{
    const QTextBlockFormat format = block.blockFormat();
    // \pard clears the paragraph settings of the block before, \intbl included, so what follows
    // states just what differs from the defaults.
    m_body.append("\\pard");
    if (inTable)
        m_body.append("\\intbl");
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignRight)
        m_body.append("\\qr");
    else if (alignment & Qt::AlignHCenter)
        m_body.append("\\qc");
    else if (alignment & Qt::AlignJustify)
        m_body.append("\\qj");
    const std::pair<const char*, double> lengths[] = {{"\\li", format.leftMargin()}, {"\\ri", format.rightMargin()},
        {"\\fi", format.textIndent()}, {"\\sb", format.topMargin()}, {"\\sa", format.bottomMargin()}};
    for (const auto& [word, units] : lengths)
        if (const int twips = UnitsToTwips(units); twips != 0)
            appendNumber(m_body, word, twips);
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (format.lineHeight() > 0 && qRound(format.lineHeight()) != 100) {
            // With \slmult1 the value counts in 240ths of a single line: 150% becomes \sl360.
            appendNumber(m_body, "\\sl", qRound(format.lineHeight() * 240 / 100));
            m_body.append("\\slmult1");
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        appendNumber(m_body, "\\sl", UnitsToTwips(format.lineHeight()));
        m_body.append("\\slmult0");
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign makes the height exact; a positive value, as for the minimum height
        // above, would let tall lines grow.
        appendNumber(m_body, "\\sl", -UnitsToTwips(format.lineHeight()));
        m_body.append("\\slmult0");
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            m_body.append("\\tqr");
        else if (tab.type == QTextOption::CenterTab)
            m_body.append("\\tqc");
        else if (tab.type == QTextOption::DelimiterTab)
            m_body.append("\\tqdec");
        appendNumber(m_body, "\\tx", UnitsToTwips(tab.position));
    }
    if (!inTable && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        m_body.append("\\page");
    // Ends the last control word, so that the text is not read as part of it.
    m_body.append(' ');

    int openField = 0;
    Look outside;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat charFormat = fragment.charFormat();
        // A picture counts as outside any field, so it closes one that is open. Text without the
        // property gives 0, no field.
        const int field = charFormat.isImageFormat() ? 0 : charFormat.intProperty(FieldNumberProperty);
        // Fragments split by a change of format but with the same number stay in one field group;
        // two neighbouring fields with different numbers get a group each.
        if (field != openField) {
            if (openField > 0) {
                m_body.append("}}");
                m_look = outside;  // the field's group kept its attributes to itself
            }
            if (field > 0) {
                outside = m_look;
                m_body.append("{\\field{\\*\\fldinst ");
                m_body.append(MergeFieldInstruction);
                m_body.append("}{\\fldrslt ");
            }
            openField = field;
        }
        if (charFormat.isImageFormat()) {
            // Equal pictures side by side can form one fragment, with one character for each
            // picture.
            for (int i = 0; i < fragment.length(); ++i)
                writePicture(charFormat.toImageFormat());
        } else {
            writeRun(charFormat, fragment.text());
        }
    }
    // A field that reaches the end of the block is closed here, so its group does not run on over
    // the paragraph mark.
    if (openField > 0) {
        m_body.append("}}");
        m_look = outside;
    }
}

// Compares the run with m_look and writes the differences: a bold run after a plain one starts
// with \b, and the next plain one with \b0.
void RtfWriter::writeRun(const QTextCharFormat& format, QStringView text)
{
    Look look;
    look.font = fontIndex(format);
    look.halfPoints = qRound((format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultPoints) * 2);
    look.bold = format.fontWeight() > QFont::Medium;
    look.italic = format.fontItalic();
    look.underline = format.fontUnderline();
    look.strike = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        look.foreground = colourIndex(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        look.background = colourIndex(format.background().color());

    const qsizetype before = m_body.size();
    const auto number = [this](const char* word, int now, int was) {
        if (now != was)
            appendNumber(m_body, word, now);
    };
    const auto toggle = [this](const char* on, const char* off, bool now, bool was) {
        if (now != was)
            m_body.append(now ? on : off);
    };
    number("\\f", look.font, m_look.font);
    number("\\fs", look.halfPoints, m_look.halfPoints);
    toggle("\\b", "\\b0", look.bold, m_look.bold);
    toggle("\\i", "\\i0", look.italic, m_look.italic);
    toggle("\\ul", "\\ulnone", look.underline, m_look.underline);
    toggle("\\strike", "\\strike0", look.strike, m_look.strike);
    number("\\cf", look.foreground, m_look.foreground);
    number("\\highlight", look.background, m_look.background);
    // The space is needed to end the last control word, but with no word written it would show up
    // as a blank in the text.
    if (m_body.size() != before)
        m_body.append(' ');
    m_look = look;
    appendEscaped(m_body, text);
}

// A picture whose bytes have no known kind, or whose size cannot be read, is left out, and the
// text around it goes on.
void RtfWriter::writePicture(const QTextImageFormat& format)
{
    const QByteArray bytes = PictureBytes(m_document, format.name());
    const PictureKind kind = KindOfPicture(bytes);
    if (kind == PictureKind::None)
        return;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (size.isEmpty())
        return;
    const double width = format.width() > 0 ? format.width() : size.width();
    const double height = format.height() > 0 ? format.height() : size.height();
    m_body.append(kind == PictureKind::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip");
    // \picw and \pich give the picture's own size in pixels, the goal values the size to show it
    // at, in twips.
    appendNumber(m_body, "\\picw", size.width());
    appendNumber(m_body, "\\pich", size.height());
    appendNumber(m_body, "\\picwgoal", UnitsToTwips(width));
    appendNumber(m_body, "\\pichgoal", UnitsToTwips(height));
    m_body.append('\n');
    // Readers skip the line breaks in the data; 100 bytes give one line of 64 bytes and one of 36.
    for (qsizetype start = 0; start < bytes.size(); start += HexBytesPerLine) {
        m_body.append(bytes.mid(start, HexBytesPerLine).toHex());
        m_body.append('\n');
    }
    m_body.append('}');
}

int RtfWriter::fontIndex(const QTextCharFormat& format)
{
    // Of a list of fallback families just the first is written. Entries are appended and never
    // moved, so numbers already in the body stay right.
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? m_defaultFamily : families.first();
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0)
        return static_cast<int>(index);
    m_fonts.append(family);
    return static_cast<int>(m_fonts.size()) - 1;
}

int RtfWriter::colourIndex(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        if (m_colours[i] == rgb)
            return static_cast<int>(i) + 1;
    m_colours.push_back(rgb);
    return static_cast<int>(m_colours.size());
}

} // namespace

QByteArray WriteRtf(const QTextDocument& document, const PageTwips& page)
{
    return RtfWriter(document, page).write();
}
