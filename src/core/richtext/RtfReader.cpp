/*
 * Reads RTF into a QTextDocument. RtfReader::read() takes tokens one by one and hands each to a
 * handler, which acts by the destination of the innermost group on a stack. Body text passes
 * through two buffers: raw bytes in m_bytes until flushBytes() decodes them, then characters in
 * m_text until flushText() gives them to RichTextBuilder as one run of equal format. Whatever
 * changes the state or ends a paragraph must empty the buffers first, or earlier text would take
 * on the later format. At the end the reader reports the page size and whether the input was
 * complete.
 */
#include "core/richtext/RtfReader.h"

#include "core/richtext/CodePages.h"
#include "core/richtext/RichTextBuilder.h"
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RtfControlWords.h"
#include "core/richtext/RtfTokenizer.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QTextDocument>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Bounds that keep hostile input harmless.
constexpr int MaxGroupDepth = RtfGroupDepthLimit;
constexpr qsizetype MaxPictureBytes = 32 * 1024 * 1024;
constexpr int MaxTabStops = 64;
constexpr int MaxLength = MaxPaperTwips;
constexpr int MaxPageLength = MaxPageTwips;  // page values beyond it are ignored
constexpr int MaxHalfPoints = 3276;
constexpr qsizetype MaxInstructionBytes = 256;
// 24 half-points are 12 points.
constexpr int DefaultHalfPoints = 24;

// Where the text of a group goes. Nested groups start with the destination of the group around
// them, so everything inside a skipped group is skipped too.
enum class Destination { Body, Skip, FontTable, ColourTable, Picture, FieldInstruction };

// The character format in effect in a group. A group changes its own copy, and its closing brace
// brings back the one before.
struct CharacterState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int halfPoints = DefaultHalfPoints;
    int font = -1;  // -1: the document's default font
    int foreground = 0;  // colour table index; 0 is the automatic colour
    int background = 0;
    int field = 0;  // number of the merge field this text belongs to
    int unicodeSkip = 1;

    // Leaves out `hidden` and `unicodeSkip`: hidden text never reaches the buffer, and the skip
    // count does not change how text looks.
    bool sameLook(const CharacterState& other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline && strike == other.strike
            && halfPoints == other.halfPoints && font == other.font && foreground == other.foreground
            && background == other.background && field == other.field;
    }
};

struct TabStop {
    int position = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
};

// Lengths are in twips, as read; blockFormat() turns them into document units. `nextTabType` holds
// for the next tab stop only.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    bool inTable = false;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    std::vector<TabStop> tabs;
};

struct Group {
    Destination destination = Destination::Body;
    CharacterState character;
    ParagraphState paragraph;
};

QString sanitized(const QString& text);

struct FontEntry {
    QString name;
    int codePage = 0;  // 0: the document's code page
};

// The picture being read. `tooLarge` also marks formats that are not kept, so that their data is
// not gathered. The scales are percentages.
struct PictureState {
    int depth = 0;  // of the \pict group
    PictureKind kind = PictureKind::None;
    QByteArray data;
    int pending = -1;  // first hex digit of a byte still waiting for its second
    bool tooLarge = false;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
};

// One open \field group. Its instruction is gathered first, and decides whether the result that
// follows is a merge field.
struct FieldFrame {
    int depth = 0;  // of the \field group
    QByteArray instruction;
    int number = 0;  // merge field number, once its result starts
};

class RtfReader {
public:
    RtfReader(QByteArrayView input, QTextDocument& document) : m_tokens(input), m_builder(document) {}

    RtfRead read();

private:
    Group& top() { return m_stack.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void text(QByteArrayView bytes);
    void hexByte(unsigned char byte);
    bool skipping(int characters);

    void bodyWord(RtfWord word, const RtfToken& token);
    void fontTableText(QByteArrayView bytes);
    void colourTableText(QByteArrayView bytes);
    void pictureText(QByteArrayView bytes);
    void storeFont();
    void flushFontName();
    int fontCodePage() const;

    int codePage();
    void flushBytes();
    void appendText(const QString& text);
    void appendChar(char16_t c) { appendText(QString(QChar(c))); }
    void flushText();
    QTextCharFormat charFormat(const CharacterState& state);
    QTextBlockFormat blockFormat(const ParagraphState& state);

    void endParagraph();
    void endCell();
    void endRow();
    void finishPicture();
    RtfEnding ending() const;
    void finish();

    RtfTokenizer m_tokens;
    RichTextBuilder m_builder;
    PageTwips m_page;
    // Page values of a section; finish() uses them where the document gives none itself.
    PageTwips m_sectionPage;

    std::vector<Group> m_stack;
    int m_overflow = 0;  // groups opened beyond MaxGroupDepth, read as skipped
    bool m_tooDeep = false;  // some groups were skipped so
    bool m_star = false;
    int m_skip = 0;      // characters still to skip after \uN
    bool m_ended = false;

    int m_documentCodePage = Windows1252;
    int m_defaultFont = -1;
    std::unordered_map<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    QByteArray m_fontNameBytes;  // bytes of the name not decoded yet
    QString m_fontName;
    // Entry 0 is an invalid colour, which stands for the automatic one.
    std::vector<QColor> m_colours{QColor()};
    int m_red = -1, m_green = -1, m_blue = -1;

    CodePageDecoder m_decoder;
    QByteArray m_bytes;
    int m_bytesCodePage = Windows1252;
    QString m_text;
    // The format and table membership of all of m_text, taken when its first piece arrived.
    CharacterState m_textState;
    bool m_textInTable = false;
    ParagraphState m_lastParagraph;  // of the document's group when it closed

    std::vector<FieldFrame> m_fields;
    int m_fieldNumber = 0;
    PictureState m_picture;
    bool m_inPicture = false;

    // What the end of the input may have cut: a paragraph with content not ended yet, a table row
    // with cells not ended by its row mark.
    bool m_paragraphOpen = false;
    bool m_rowOpen = false;
};

RtfRead RtfReader::read()
{
    while (!m_ended) {
        const RtfToken token = m_tokens.next();
        switch (token.kind) {
        case RtfToken::Kind::End:
            m_ended = true;
            break;
        case RtfToken::Kind::GroupOpen:
            openGroup();
            break;
        case RtfToken::Kind::GroupClose:
            closeGroup();
            break;
        case RtfToken::Kind::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case RtfToken::Kind::Text:
            text(token.bytes);
            break;
        case RtfToken::Kind::HexByte:
            hexByte(token.byte);
            break;
        case RtfToken::Kind::Binary:
            if (!m_stack.empty() && m_overflow == 0 && !skipping(1) && top().destination == Destination::Picture
                && !m_picture.tooLarge) {
                if (m_picture.data.size() + token.bytes.size() > MaxPictureBytes)
                    m_picture.tooLarge = true;
                else
                    m_picture.data.append(token.bytes);
            }
            break;
        }
    }
    // This must come before finish(), which empties the buffers that ending() looks at.
    const RtfEnding end = ending();
    finish();
    return {m_page, end};
}

// Whether the input held the whole document: its group closed, or only closing braces missing
// after whole paragraphs, outside any destination, field, picture or table row.
RtfEnding RtfReader::ending() const
{
    if (m_tooDeep)
        return RtfEnding::Incomplete;
    // closeGroup() took the outermost group off the stack, so the document was closed properly.
    if (m_stack.empty())
        return RtfEnding::Whole;
    if (m_tokens.cut() || m_overflow > 0 || !m_bytes.isEmpty() || !m_text.isEmpty() || m_paragraphOpen || m_rowOpen
        || !m_fields.empty() || m_inPicture)
        return RtfEnding::Incomplete;
    for (const Group& group : m_stack)
        if (group.destination != Destination::Body)
            return RtfEnding::Incomplete;
    return RtfEnding::MissingClosingBraces;
}

void RtfReader::openGroup()
{
    // The bytes read so far belong to the outer group and are decoded with its state.
    flushBytes();
    m_skip = 0;
    m_star = false;
    // Beyond the limit groups are only counted, so that closeGroup() can match their braces
    // without touching the stack.
    if (m_overflow > 0 || static_cast<int>(m_stack.size()) >= MaxGroupDepth) {
        ++m_overflow;
        m_tooDeep = true;
        return;
    }
    if (m_stack.empty()) {
        m_stack.emplace_back();
        return;
    }
    // The new group starts with a copy of the state around it; closing it drops the copy, and with
    // it all changes made inside.
    m_stack.push_back(top());
}

void RtfReader::closeGroup()
{
    flushBytes();
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty())
        return;
    const int depth = static_cast<int>(m_stack.size());
    const Destination closing = top().destination;
    // Stores a last font whose name had no ";" after it. After a ";" the entry is already stored
    // and this does nothing.
    if (closing == Destination::FontTable)
        storeFont();
    // Only the brace of the \pict group itself ends the picture, not that of a group inside it.
    // The group must still be on the stack, since finishPicture() looks at the one below it.
    if (m_inPicture && m_picture.depth == depth)
        finishPicture();
    while (!m_fields.empty() && m_fields.back().depth >= depth)
        m_fields.pop_back();
    // The stack is empty when finish() runs, but the last paragraph still needs its format.
    if (m_stack.size() == 1)
        m_lastParagraph = top().paragraph;
    m_stack.pop_back();
    if (m_stack.empty())
        m_ended = true;  // the document's group is closed; what follows is not part of it
}

bool RtfReader::skipping(int characters)
{
    if (m_skip <= 0)
        return false;
    m_skip = std::max(0, m_skip - characters);
    return true;
}

void RtfReader::controlWord(const RtfToken& token)
{
    flushBytes();
    if (m_stack.empty() || m_overflow > 0)
        return;
    if (skipping(1))
        return;
    const bool star = std::exchange(m_star, false);
    const Destination destination = top().destination;
    if (destination == Destination::Skip)
        return;
    const std::optional<RtfWord> found = FindRtfWord(token.word);
    // An unknown word is ignored and the text after it is kept. After \* the whole group is
    // skipped instead, so {\*\falt Arial} adds nothing to a font's name.
    if (!found) {
        if (star)
            top().destination = Destination::Skip;
        return;
    }
    const RtfWord word = *found;
    // Field instructions and transparent groups are the destinations read even when marked by \*.
    if (star && word != RtfWord::FieldInstruction && word != RtfWord::Transparent) {
        top().destination = Destination::Skip;
        return;
    }
    const int value = token.parameter;
    switch (destination) {
    case Destination::FontTable:
        // \fN starts a new entry, so an entry still open is stored first.
        if (word == RtfWord::Font) {
            storeFont();
            m_fontNumber = value;
            m_fontCharset = -1;
        } else if (word == RtfWord::FontCharset) {
            m_fontCharset = value;
        } else if (word == RtfWord::Unicode && token.hasParameter && value >= -32768 && value <= 65535) {
            // The bytes before the character are decoded first, to keep the name in order.
            flushFontName();
            m_fontName += QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value));
            m_skip = top().character.unicodeSkip;
        } else if (word == RtfWord::SkipDestination) {
            top().destination = Destination::Skip;
        }
        return;
    case Destination::ColourTable:
        if (word == RtfWord::Red)
            m_red = std::clamp(value, 0, 255);
        else if (word == RtfWord::Green)
            m_green = std::clamp(value, 0, 255);
        else if (word == RtfWord::Blue)
            m_blue = std::clamp(value, 0, 255);
        return;
    case Destination::Picture:
        switch (word) {
        case RtfWord::Png: m_picture.kind = PictureKind::Png; break;
        case RtfWord::Jpeg: m_picture.kind = PictureKind::Jpeg; break;
        // Marking it as too large makes pictureText() and the binary branch of read() drop the
        // data at once.
        case RtfWord::OtherPictureKind: m_picture.kind = PictureKind::None; m_picture.tooLarge = true; break;
        case RtfWord::PictureWidth: m_picture.width = std::clamp(value, 0, MaxLength); break;
        case RtfWord::PictureHeight: m_picture.height = std::clamp(value, 0, MaxLength); break;
        case RtfWord::PictureGoalWidth: m_picture.goalWidth = std::clamp(value, 0, MaxLength); break;
        case RtfWord::PictureGoalHeight: m_picture.goalHeight = std::clamp(value, 0, MaxLength); break;
        case RtfWord::PictureScaleX: m_picture.scaleX = std::clamp(value, 1, 1000); break;
        case RtfWord::PictureScaleY: m_picture.scaleY = std::clamp(value, 1, 1000); break;
        default: break;
        }
        return;
    case Destination::FieldInstruction:
        return;
    case Destination::Skip:
        return;
    case Destination::Body:
        bodyWord(word, token);
        return;
    }
}

void RtfReader::bodyWord(RtfWord word, const RtfToken& token)
{
    const int value = token.parameter;
    // A switch such as \b is on without a number or with any but 0; \b0 turns it off.
    const bool on = !token.hasParameter || value != 0;
    CharacterState& character = top().character;
    ParagraphState& paragraph = top().paragraph;
    const auto length = [&](int bound) { return std::clamp(value, -bound, bound); };
    // A value out of range leaves the earlier one in place; it is not cut to the limit, as lengths
    // are.
    const auto pageValue = [&](int& target) {
        if (value > 0 && value <= MaxPageLength)
            target = value;
    };
    switch (word) {
    case RtfWord::Ansi: m_documentCodePage = Windows1252; break;
    case RtfWord::Mac: m_documentCodePage = 10000; break;
    case RtfWord::Pc: m_documentCodePage = 437; break;
    case RtfWord::Pca: m_documentCodePage = 850; break;
    // \ansicpg gives the page by number and replaces what \ansi set before it.
    case RtfWord::AnsiCpg:
        if (value > 0)
            m_documentCodePage = value;
        break;
    case RtfWord::Deff: m_defaultFont = value; break;
    case RtfWord::PaperW: pageValue(m_page.width); break;
    case RtfWord::PaperH: pageValue(m_page.height); break;
    case RtfWord::MargL: pageValue(m_page.marginLeft); break;
    case RtfWord::MargR: pageValue(m_page.marginRight); break;
    case RtfWord::MargT: pageValue(m_page.marginTop); break;
    case RtfWord::MargB: pageValue(m_page.marginBottom); break;
    case RtfWord::SectionPaperW: pageValue(m_sectionPage.width); break;
    case RtfWord::SectionPaperH: pageValue(m_sectionPage.height); break;
    case RtfWord::SectionMargL: pageValue(m_sectionPage.marginLeft); break;
    case RtfWord::SectionMargR: pageValue(m_sectionPage.marginRight); break;
    case RtfWord::SectionMargT: pageValue(m_sectionPage.marginTop); break;
    case RtfWord::SectionMargB: pageValue(m_sectionPage.marginBottom); break;
    case RtfWord::FontTable:
        top().destination = Destination::FontTable;
        m_fontNumber = -1;
        m_fontNameBytes.clear();
        m_fontName.clear();
        break;
    case RtfWord::ColourTable:
        top().destination = Destination::ColourTable;
        // The table in the text brings its own entry 0, usually an empty one, so the initial entry
        // has to go.
        m_colours.clear();
        m_red = m_green = m_blue = -1;
        break;
    case RtfWord::Picture:
        if (m_inPicture) {
            top().destination = Destination::Skip;
            break;
        }
        top().destination = Destination::Picture;
        m_inPicture = true;
        m_picture = PictureState{};
        // The depth tells closeGroup() which brace ends this picture.
        m_picture.depth = static_cast<int>(m_stack.size());
        break;
    case RtfWord::Field:
        // A second \field in the same group does not open another field.
        if (m_fields.empty() || m_fields.back().depth != static_cast<int>(m_stack.size()))
            m_fields.push_back(FieldFrame{static_cast<int>(m_stack.size()), {}, 0});
        break;
    case RtfWord::FieldInstruction:
        // An instruction outside a field belongs to nothing and is dropped.
        top().destination = m_fields.empty() ? Destination::Skip : Destination::FieldInstruction;
        break;
    case RtfWord::FieldResult:
        if (!m_fields.empty()) {
            FieldFrame& field = m_fields.back();
            // The first word of the instruction decides. The instruction must therefore come
            // before the result; the number then goes with the character state into the format of
            // the result's text. A second result in the same field keeps the number.
            if (field.number == 0 && field.instruction.trimmed().split(' ').value(0) == MergeFieldInstruction)
                field.number = ++m_fieldNumber;
            if (field.number > 0)
                character.field = field.number;
        }
        break;
    case RtfWord::Transparent: break;
    case RtfWord::SkipDestination: top().destination = Destination::Skip; break;
    case RtfWord::Plain: {
        // These two are not part of the look that \plain resets. Without the field number, the
        // rest of a merge field's text would fall out of the field.
        const int skip = character.unicodeSkip;
        const int field = character.field;
        character = CharacterState{};
        character.unicodeSkip = skip;
        character.field = field;
        break;
    }
    case RtfWord::Bold: character.bold = on; break;
    case RtfWord::Italic: character.italic = on; break;
    case RtfWord::Underline: character.underline = on; break;
    case RtfWord::UnderlineNone: character.underline = false; break;
    case RtfWord::Strike: character.strike = on; break;
    case RtfWord::Hidden: character.hidden = on; break;
    case RtfWord::FontSize:
        character.halfPoints = token.hasParameter ? std::clamp(value, 2, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case RtfWord::Font: character.font = value; break;
    case RtfWord::Foreground: character.foreground = std::max(0, value); break;
    case RtfWord::Background: character.background = std::max(0, value); break;
    case RtfWord::UnicodeSkip: character.unicodeSkip = std::clamp(value, 0, 16); break;
    case RtfWord::Unicode:
        // RTF writes the number as a signed 16-bit value, so those above 32767 come as negatives:
        // -3913 becomes 61623, or U+F0B7. Larger numbers than 65535 are ignored, and their
        // replacement text is then read.
        if (token.hasParameter && value >= -32768 && value <= 65535) {
            appendChar(static_cast<char16_t>(value < 0 ? value + 65536 : value));
            m_skip = character.unicodeSkip;
        }
        break;
    case RtfWord::Pard: {
        // Table membership and tab stops are reset too; a table paragraph needs \intbl again after
        // \pard.
        ParagraphState fresh;
        paragraph = std::move(fresh);
        break;
    }
    case RtfWord::AlignLeft: paragraph.alignment = Qt::AlignLeft; break;
    case RtfWord::AlignRight: paragraph.alignment = Qt::AlignRight; break;
    case RtfWord::AlignCentre: paragraph.alignment = Qt::AlignHCenter; break;
    case RtfWord::AlignJustify: paragraph.alignment = Qt::AlignJustify; break;
    case RtfWord::LeftIndent: paragraph.leftIndent = length(MaxLength); break;
    case RtfWord::RightIndent: paragraph.rightIndent = length(MaxLength); break;
    case RtfWord::FirstIndent: paragraph.firstIndent = length(MaxLength); break;
    case RtfWord::SpaceBefore: paragraph.spaceBefore = std::clamp(value, 0, MaxLength); break;
    case RtfWord::SpaceAfter: paragraph.spaceAfter = std::clamp(value, 0, MaxLength); break;
    case RtfWord::LineSpacing: paragraph.lineSpacing = length(MaxLength); break;
    case RtfWord::LineMultiple: paragraph.lineMultiple = on; break;
    case RtfWord::TabRight: paragraph.nextTabType = QTextOption::RightTab; break;
    case RtfWord::TabCentre: paragraph.nextTabType = QTextOption::CenterTab; break;
    case RtfWord::TabDecimal: paragraph.nextTabType = QTextOption::DelimiterTab; break;
    case RtfWord::TabPosition:
        if (static_cast<int>(paragraph.tabs.size()) < MaxTabStops)
            paragraph.tabs.push_back({std::clamp(value, 0, MaxLength), paragraph.nextTabType});
        // The type is reset even when the stop was dropped for being too many, so it cannot pass
        // to a later one.
        paragraph.nextTabType = QTextOption::LeftTab;
        break;
    case RtfWord::PageBreakBefore: paragraph.pageBreakBefore = on; break;
    case RtfWord::InTable: paragraph.inTable = true; break;
    case RtfWord::Par: endParagraph(); break;
    case RtfWord::Line: appendChar(QChar::LineSeparator); break;
    case RtfWord::Page:
        // The text before the break must be in the document first, because the builder looks at
        // whether the paragraph is empty.
        flushText();
        m_builder.pageBreak(blockFormat(paragraph), paragraph.inTable);
        if (!paragraph.inTable)
            m_paragraphOpen = false;
        break;
    case RtfWord::Tab: appendChar(u'\t'); break;
    // Nested tables are not built: their cells are kept apart by tabs, and their rows by line
    // breaks within the outer cell.
    case RtfWord::NestedCell: appendChar(u'\t'); break;
    case RtfWord::NestedRow: appendChar(QChar::LineSeparator); break;
    case RtfWord::Cell: endCell(); break;
    case RtfWord::Row: endRow(); break;
    case RtfWord::RowDefaults: m_builder.startRowDefinition(); break;
    case RtfWord::RowGap: m_builder.setRowGap(std::clamp(value, 0, MaxLength)); break;
    case RtfWord::CellEdge: m_builder.addCellEdge(value); break;
    case RtfWord::CellBorder: m_builder.setRowBorders(); break;
    case RtfWord::EmDash: appendChar(0x2014); break;
    case RtfWord::EnDash: appendChar(0x2013); break;
    case RtfWord::Bullet: appendChar(0x2022); break;
    case RtfWord::LeftQuote: appendChar(0x2018); break;
    case RtfWord::RightQuote: appendChar(0x2019); break;
    case RtfWord::LeftDoubleQuote: appendChar(0x201C); break;
    case RtfWord::RightDoubleQuote: appendChar(0x201D); break;
    case RtfWord::EmSpace: appendChar(0x2003); break;
    case RtfWord::EnSpace: appendChar(0x2002); break;
    default: break;
    }
}

void RtfReader::controlSymbol(char symbol)
{
    if (m_stack.empty() || m_overflow > 0)
        return;
    // The mark is only remembered here; the word that follows decides what becomes of the group.
    if (symbol == '*') {
        flushBytes();
        m_star = true;
        return;
    }
    // After \* a control word is expected; with anything else the group is skipped.
    if (m_star) {
        m_star = false;
        top().destination = Destination::Skip;
        return;
    }
    // Escaped braces and backslashes are ordinary text. They go through text() so that they reach
    // every destination and count towards a skip.
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        const char literal[2] = {symbol, 0};
        text(QByteArrayView(literal, 1));
        return;
    }
    flushBytes();
    if (skipping(1) || top().destination != Destination::Body)
        return;
    switch (symbol) {
    // In order: no-break space, soft hyphen, non-breaking hyphen and tab.
    case '~': appendChar(0x00A0); break;
    case '-': appendChar(0x00AD); break;
    case '_': appendChar(0x2011); break;
    case '\t': appendChar(u'\t'); break;
    default: break;
    }
}

void RtfReader::text(QByteArrayView bytes)
{
    if (m_stack.empty() || m_overflow > 0)
        return;
    if (m_star) {
        m_star = false;
        top().destination = Destination::Skip;
    }
    // Only the part of the run that is to be skipped goes: with 1 left, "?abc" becomes "abc".
    if (m_skip > 0) {
        const qsizetype skipped = std::min<qsizetype>(m_skip, bytes.size());
        m_skip -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
    }
    switch (top().destination) {
    case Destination::Body:
        if (top().character.hidden)
            return;
        // The page is fixed at the first byte. Bytes are gathered over several tokens because a
        // character can be split between them: in page 932, \'82 and \'a0 together make one
        // character.
        if (m_bytes.isEmpty())
            m_bytesCodePage = codePage();
        m_bytes.append(bytes);
        break;
    case Destination::FontTable: fontTableText(bytes); break;
    case Destination::ColourTable: colourTableText(bytes); break;
    case Destination::Picture: pictureText(bytes); break;
    case Destination::FieldInstruction:
        // Text that would take the instruction past the limit is dropped; its first word, which
        // decides the kind of field, is kept.
        if (!m_fields.empty() && m_fields.back().instruction.size() + bytes.size() <= MaxInstructionBytes)
            m_fields.back().instruction.append(bytes);
        break;
    case Destination::Skip: break;
    }
}

void RtfReader::hexByte(unsigned char byte)
{
    const char raw = static_cast<char>(byte);
    if (!m_stack.empty() && m_overflow == 0 && m_skip > 0) {
        --m_skip;
        return;
    }
    text(QByteArrayView(&raw, 1));
}

void RtfReader::fontTableText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        // The name stays in raw bytes until here, so a \fcharset given before the ";" decides how
        // it is decoded.
        if (c == ';')
            storeFont();
        else
            m_fontNameBytes.append(c);
    }
}

// Returns 0, the document's code page, for no charset, the default charset 1 or an unknown one.
// Charset 0 gives 1252 even in a document of another page.
int RtfReader::fontCodePage() const
{
    return m_fontCharset >= 0 && m_fontCharset != 1 ? CodePageOfCharset(m_fontCharset, 0) : 0;
}

void RtfReader::flushFontName()
{
    if (m_fontNameBytes.isEmpty())
        return;
    const int page = fontCodePage();
    m_fontName += m_decoder.decode(page != 0 ? page : m_documentCodePage, m_fontNameBytes);
    m_fontNameBytes.clear();
}

void RtfReader::storeFont()
{
    flushFontName();
    const QString name = sanitized(m_fontName).trimmed();
    // An entry without number or name is dropped; a number given twice keeps the later font.
    if (m_fontNumber >= 0 && !name.isEmpty())
        m_fonts[m_fontNumber] = FontEntry{name, fontCodePage()};
    m_fontName.clear();
    // Without a number, a further call for the closing brace stores nothing.
    m_fontNumber = -1;
}

void RtfReader::colourTableText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c != ';')
            continue;
        // An entry without any component is the automatic colour; otherwise missing components
        // count as 0. So ";\red255;" makes entry 0 automatic and entry 1 pure red.
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colours.emplace_back();
        else
            m_colours.emplace_back(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
        m_red = m_green = m_blue = -1;
    }
}

void RtfReader::pictureText(QByteArrayView bytes)
{
    if (m_picture.tooLarge)
        return;
    for (const char c : bytes) {
        const int digit = RtfHexDigit(c);
        // Line breaks and blanks between the digits are passed over.
        if (digit < 0)
            continue;
        // The first digit is kept in the state, as its byte can be split between two tokens. The
        // digits 8 and 9 give 8 * 16 + 9 = 137, or 0x89.
        if (m_picture.pending < 0) {
            m_picture.pending = digit;
            continue;
        }
        if (m_picture.data.size() >= MaxPictureBytes) {
            m_picture.tooLarge = true;
            return;
        }
        m_picture.data.append(static_cast<char>(m_picture.pending * 16 + digit));
        m_picture.pending = -1;
    }
}

int RtfReader::codePage()
{
    // Text without a font of its own uses the default font; a font that is not in the table leaves
    // the document's code page.
    const auto found = m_fonts.find(top().character.font >= 0 ? top().character.font : m_defaultFont);
    if (found != m_fonts.end() && found->second.codePage != 0)
        return found->second.codePage;
    return m_documentCodePage;
}

// appendText() gives the decoded text the state of the current group, so this must run before that
// state changes. openGroup(), closeGroup() and controlWord() therefore call it first.
void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString decoded = m_decoder.decode(m_bytesCodePage, m_bytes);
    m_bytes.clear();
    appendText(decoded);
}

// Characters a document keeps for itself (paragraph marks, objects) or cannot show (control
// characters) do not come from the text.
QString sanitized(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator)
            clean += QChar(QChar::LineSeparator);
        else if ((c.unicode() >= 0x20 || c == u'\t') && c != QChar::ObjectReplacementCharacter)
            clean += c;
    }
    return clean;
}

void RtfReader::appendText(const QString& raw)
{
    if (m_stack.empty() || top().destination != Destination::Body || top().character.hidden)
        return;
    const QString text = sanitized(raw);
    if (text.isEmpty())
        return;
    // A run has one format and lies wholly inside or outside a table; a change in either ends it.
    // Pieces of equal look are joined, which keeps the number of insertions small.
    if (!m_text.isEmpty() && (!m_textState.sameLook(top().character) || m_textInTable != top().paragraph.inTable))
        flushText();
    if (m_text.isEmpty()) {
        m_textState = top().character;
        m_textInTable = top().paragraph.inTable;
    }
    m_text += text;
}

void RtfReader::flushText()
{
    if (m_text.isEmpty())
        return;
    m_builder.insertText(m_text, charFormat(m_textState), m_textInTable);
    m_text.clear();
    // Set only when text really reaches the document; ending() takes it as a sign of a paragraph
    // that was cut off.
    m_paragraphOpen = true;
}

QTextCharFormat RtfReader::charFormat(const CharacterState& state)
{
    QTextCharFormat format;
    const auto font = m_fonts.find(state.font >= 0 ? state.font : m_defaultFont);
    if (font != m_fonts.end())
        format.setFontFamilies({font->second.name});
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    const auto colour = [this](int index) {
        // Index 0 and indices beyond the table give no colour, and the format is then left without
        // one.
        return index > 0 && index < static_cast<int>(m_colours.size()) ? m_colours[index] : QColor();
    };
    if (const QColor foreground = colour(state.foreground); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = colour(state.background); background.isValid())
        format.setBackground(background);
    if (state.field > 0)
        format.setProperty(FieldNumberProperty, state.field);
    return format;
}

QTextBlockFormat RtfReader::blockFormat(const ParagraphState& state)
{
    QTextBlockFormat format;
    format.setAlignment(state.alignment);
    // Negative margins are cut to 0, but the first-line indent may be negative, for hanging
    // indents.
    format.setLeftMargin(TwipsToUnits(std::max(0, state.leftIndent)));
    format.setRightMargin(TwipsToUnits(std::max(0, state.rightIndent)));
    format.setTextIndent(TwipsToUnits(state.firstIndent));
    format.setTopMargin(TwipsToUnits(state.spaceBefore));
    format.setBottomMargin(TwipsToUnits(state.spaceAfter));
    if (state.lineSpacing != 0) {
        // A multiple counts 240 as single spacing, so 480 gives 200 percent. Otherwise a positive
        // value is a least height and a negative one an exact height: 360 gives at least 24 units,
        // -240 exactly 16.
        if (state.lineMultiple && state.lineSpacing > 0)
            format.setLineHeight(state.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (state.lineSpacing > 0)
            format.setLineHeight(TwipsToUnits(state.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(TwipsToUnits(-state.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!state.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        // Decimal tabs align on the comma.
        for (const TabStop& tab : state.tabs)
            tabs.append(QTextOption::Tab(TwipsToUnits(tab.position), tab.type,
                tab.type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
        format.setTabPositions(tabs);
    }
    if (state.pageBreakBefore && !state.inTable)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

void RtfReader::endParagraph()
{
    // The builder formats the paragraph its cursor is in, so the text has to be there first.
    flushText();
    m_builder.endParagraph(blockFormat(top().paragraph), top().paragraph.inTable);
    m_paragraphOpen = false;
}

void RtfReader::endCell()
{
    // A cell mark makes its paragraph part of the table, also when the writer left out \intbl.
    top().paragraph.inTable = true;
    // Text gathered before the mark may have been taken as outside a table; it belongs in this
    // cell.
    m_textInTable = true;
    m_rowOpen = true;
    // When no further table may be opened, cells become text with tabs between them, and endRow()
    // ends each row as a paragraph.
    if (!m_builder.tableAllowed()) {
        appendChar(u'\t');
        return;
    }
    flushText();
    m_builder.endCell(blockFormat(top().paragraph));
    m_paragraphOpen = false;
}

void RtfReader::endRow()
{
    m_rowOpen = false;
    if (!m_builder.tableAllowed()) {
        endParagraph();
        return;
    }
    flushText();
    m_builder.endRow();
    m_paragraphOpen = false;
}

void RtfReader::finishPicture()
{
    m_inPicture = false;
    // The state is taken out first, so that every return below leaves an empty one for the next
    // picture.
    PictureState picture = std::move(m_picture);
    m_picture = PictureState{};
    // The bytes must begin as the declared format does, otherwise the picture is left out.
    if (picture.tooLarge || picture.kind == PictureKind::None || KindOfPicture(picture.data) != picture.kind)
        return;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (size.isEmpty())
        return;
    // The picture's place in the text belongs to the group that holds the \pict group.
    if (m_stack.size() < 2 || m_stack[m_stack.size() - 2].destination != Destination::Body)
        return;
    // The goal size is in twips and comes first, then the size in the text and then that of the
    // image, both taken as pixels of 15 twips. A goal of 1500 at a scale of 50 percent gives 750
    // twips, or 50 units.
    const double width = picture.goalWidth > 0 ? picture.goalWidth
        : picture.width > 0                    ? picture.width * TwipsPerUnit
                                               : size.width() * TwipsPerUnit;
    const double height = picture.goalHeight > 0 ? picture.goalHeight
        : picture.height > 0                     ? picture.height * TwipsPerUnit
                                                 : size.height() * TwipsPerUnit;
    QTextImageFormat format;
    format.setName(AddPicture(m_builder.document(), picture.data));
    format.setWidth(TwipsToUnits(std::min<double>(width * picture.scaleX / 100.0, MaxLength)));
    format.setHeight(TwipsToUnits(std::min<double>(height * picture.scaleY / 100.0, MaxLength)));
    const ParagraphState& paragraph = m_stack[m_stack.size() - 2].paragraph;
    // Text read before the picture must stand before it in the document.
    flushText();
    m_builder.insertImage(format, paragraph.inTable);
    m_paragraphOpen = true;
}

void RtfReader::finish()
{
    flushBytes();
    flushText();
    // With the outermost group closed its saved paragraph is used; in cut input, that of the
    // innermost group still open.
    m_builder.finish(blockFormat(m_stack.empty() ? m_lastParagraph : top().paragraph));
    // Fills gaps only: a value of the whole document stays, and one that neither gives remains 0.
    const auto fill = [](int& value, int section) {
        if (value == 0)
            value = section;
    };
    fill(m_page.width, m_sectionPage.width);
    fill(m_page.height, m_sectionPage.height);
    fill(m_page.marginLeft, m_sectionPage.marginLeft);
    fill(m_page.marginTop, m_sectionPage.marginTop);
    fill(m_page.marginRight, m_sectionPage.marginRight);
    fill(m_page.marginBottom, m_sectionPage.marginBottom);
}

} // namespace

bool IsRtf(QByteArrayView bytes)
{
    // A UTF-8 byte order mark and blanks may come before the opening brace.
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.sliced(3);
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

std::optional<RtfRead> ReadRtf(QByteArrayView rtf, QTextDocument& document)
{
    // The check comes first because the builder inside RtfReader empties the document when it is
    // made. Input that is not RTF leaves the document as it was.
    if (!IsRtf(rtf))
        return std::nullopt;
    RtfReader reader(rtf, document);
    return reader.read();
}

QString PlainTextOfRtf(QByteArrayView rtf)
{
    QTextDocument document;
    if (!ReadRtf(rtf, document))
        return {};
    return document.toPlainText();
}

// Turns RTF held as a string into bytes. Backslashes and braces pass unchanged, since they are
// already markup.
QByteArray RtfBytes(const QString& rtf)
{
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (const QChar c : rtf) {
        if (c.unicode() < 0x80) {
            bytes.append(static_cast<char>(c.unicode()));
        } else if (const unsigned char byte = Windows1252Byte(c.unicode()); byte != 0) {
            bytes.append(static_cast<char>(byte));
        } else {
            bytes.append("\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + '?');
        }
    }
    return bytes;
}
