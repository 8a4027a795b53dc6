/*
 * Loads the first worksheet of a zipped Office Open XML workbook into a SheetModel, in two stages.
 * First the container's members are read whole through ZipFile, and the relationship file leads
 * from the workbook to the sheet's XML. Styles and shared strings become vectors that cells refer
 * to by position, and the worksheet is parsed into a temporary Sheet. Each refusal happens in this
 * stage, while the model is still as the caller left it. Then the model is reset and filled:
 * styles first, because cells need their new indices, then cells, sizes, name and print settings,
 * with finishLoading() as the last call.
 */
#include "core/files/ZipFileSource.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>
#include <optional>

namespace sheet {

namespace {

// The members of the zip container, each read whole and to its end, where the zip checks it against
// its checksum. A member that is there but cannot be read so marks the container damaged.
class ZipFile {
public:
    explicit ZipFile(const QString& path)
    {
        // A null handle means the container could not be opened. member() passes the handle on
        // unchecked, so isOpen() has to be asked before the first member is read.
        m_zip = OpenZipToRead(path, ZIP_RDONLY);
    }
    ~ZipFile()
    {
        // The container is only read, so it is closed by discarding, which writes nothing back.
        if (m_zip)
            zip_discard(m_zip);
    }
    // The object owns the zip handle. A copy would discard the same handle a second time.
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Stays set once any member has failed to read, so one question after several member() calls
    // covers them all. That is how a missing optional member is told from a broken one, since both
    // come back as nullopt.
    bool damaged() const { return m_damaged; }

    // Nullopt when the member is missing or damaged.
    std::optional<QByteArray> member(const QString& name)
    {
        const QByteArray entry = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A name that is not found leaves the damaged mark alone, because styles and shared
        // strings may be absent. The lookup ignores case here and in zip_fopen alike, so both
        // calls find the same entry.
        if (zip_stat(m_zip, entry.constData(), ZIP_FL_NOCASE, &stat) != 0)
            return std::nullopt;
        std::optional<QByteArray> data = readWhole(entry, stat);
        if (!data)
            m_damaged = true;
        return data;
    }

private:
    std::optional<QByteArray> readWhole(const QByteArray& entry, const zip_stat_t& stat) const
    {
        // A member claiming more than a sheet can hold is no workbook of ours or of anyone's.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > quint64(2000) * 1024 * 1024)
            return std::nullopt;
        zip_file_t* file = zip_fopen(m_zip, entry.constData(), ZIP_FL_NOCASE);
        if (!file)
            return std::nullopt;
        // The buffer may start uninitialised because it is returned only when the read has filled
        // all of it.
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        // Only a read past the stated size finds the member's end and compares its checksum.
        char beyond = 0;
        const zip_int64_t after = zip_fread(file, &beyond, 1);
        zip_fclose(file);
        // For a good member the extra read gives 0. A result of 1 means there is more data than
        // stated, and a negative one means an error such as a checksum that does not match.
        if (read < 0 || quint64(read) != stat.size || after != 0)
            return std::nullopt;
        return data;
    }

    zip_t* m_zip = nullptr;
    bool m_damaged = false;
};

// Turns the file's hexadecimal ARGB into a number with red in the lowest byte, dropping the alpha.
// "FF112233" is cut to 112233 and becomes 0x332211. A colour given in another way, such as by
// theme, has no rgb attribute, so the view is empty and the fallback is used.
int colourNumber(QStringView argb, int fallback)
{
    if (argb.size() < 6)
        return fallback;
    bool ok = false;
    const uint rgb = argb.right(6).toUInt(&ok, 16);
    if (!ok)
        return fallback;
    return int(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Folds the file's many line names into the few the sheet draws. Names starting with "medium",
// such as "mediumDashed", count as medium, and a name not listed, such as "hair" or "dashed",
// becomes thin, so the line is kept though its pattern is lost.
int lineStyle(QStringView name)
{
    if (name.isEmpty() || name == u"none")
        return Line::None;
    if (name == u"medium" || name == u"thick" || name.startsWith(u"medium"))
        return Line::Medium;
    if (name == u"dotted")
        return Line::Dotted;
    if (name == u"double")
        return Line::Double;
    return Line::Thin;
}

int horizontalCode(QStringView name)
{
    if (name == u"left") return Align::Left;
    if (name == u"center") return Align::Centre;
    if (name == u"right") return Align::Right;
    if (name == u"fill") return 5;
    if (name == u"justify") return 6;
    if (name == u"centerContinuous") return Align::CentreAcross;
    return Align::General;
}

// A missing or unlisted name gives bottom, which is also what the file format assumes when none is
// written.
int verticalCode(QStringView name)
{
    if (name == u"top") return VAlign::Top;
    if (name == u"center") return VAlign::Centre;
    return VAlign::Bottom;
}

// `absent` is the answer when the attribute is not written, and it differs by use: a bare <b/>
// means bold, so it is passed as true there, while a missing wrapText means no wrapping. A value
// other than "1" or "true" counts as off.
bool isOn(const QXmlStreamAttributes& attributes, QLatin1String name, bool absent)
{
    if (!attributes.hasAttribute(name))
        return absent;
    const QStringView v = attributes.value(name);
    return v == u"1" || v == u"true";
}

struct FontPart {
    QString name;
    double size = 0;
    bool bold = false, italic = false, underline = false, strikeout = false;
    int colour = 0;
};

// The colours are already in the sheet's byte order. White is the same number in either order, so
// the default needs no conversion.
struct FillPart {
    int pattern = 0;
    int foreground = 0xFFFFFF;
    int background = 0xFFFFFF;
};

// Both arrays are indexed by the edge constants Left, Right, Top and Bottom, in step with the
// border arrays of CellStyle, which take them over by the same index.
struct BorderPart {
    std::array<int, 4> style{};
    std::array<int, 4> colour{};
};

// The cell formats of styles.xml as the sheet's styles; nullopt when the XML is damaged.
std::optional<std::vector<CellStyle>> readStyles(const QByteArray& xml)
{
    // These format numbers are built in, and a file uses them without declaring them. A numFmt
    // element adds to the map or replaces an entry, and an xf whose number is not found gets the
    // general format.
    std::map<int, QString> numberFormats{
        {0, GeneralFormat}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}, {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")}};
    std::vector<FontPart> fonts;
    std::vector<FillPart> fills;
    std::vector<BorderPart> borders;
    std::vector<CellStyle> styles;
    QXmlStreamReader r(xml);
    // The same element names occur in other places of styles.xml: xf also stands in cellStyleXfs,
    // and font, fill and border in the differential formats. Tracking the list being read keeps
    // those out, since an extra entry would shift the positions by which cells and xf elements
    // refer to these vectors.
    enum class Section { None, Fonts, Fills, Borders, CellXfs } section = Section::None;
    // A border's colour is a child element of its side, so the side has to be remembered until the
    // colour arrives. With -1 no side has been named yet and a colour is ignored.
    int side = -1;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        const QStringView name = r.name();
        if (token == QXmlStreamReader::EndElement) {
            if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs")
                section = Section::None;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (name == u"numFmt") {
            numberFormats[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        } else if (name == u"fonts") {
            section = Section::Fonts;
        } else if (name == u"fills") {
            section = Section::Fills;
        } else if (name == u"borders") {
            section = Section::Borders;
        } else if (name == u"cellXfs") {
            section = Section::CellXfs;
        } else if (section == Section::Fonts) {
            if (name == u"font")
                fonts.emplace_back();
            else if (fonts.empty())
                continue;
            else if (name == u"name")
                fonts.back().name = a.value(QLatin1String("val")).toString();
            else if (name == u"sz")
                fonts.back().size = a.value(QLatin1String("val")).toDouble();
            else if (name == u"b")
                fonts.back().bold = isOn(a, QLatin1String("val"), true);
            else if (name == u"i")
                fonts.back().italic = isOn(a, QLatin1String("val"), true);
            else if (name == u"u")
                fonts.back().underline = a.value(QLatin1String("val")) != u"none";
            else if (name == u"strike")
                fonts.back().strikeout = isOn(a, QLatin1String("val"), true);
            else if (name == u"color")
                fonts.back().colour = colourNumber(a.value(QLatin1String("rgb")), 0);
        } else if (section == Section::Fills) {
            if (name == u"fill")
                fills.emplace_back();
            else if (fills.empty())
                continue;
            else if (name == u"patternFill")
                fills.back().pattern = a.value(QLatin1String("patternType")) == u"solid" ? 1 : 0;
            else if (name == u"fgColor")
                fills.back().foreground = colourNumber(a.value(QLatin1String("rgb")), 0xFFFFFF);
            else if (name == u"bgColor")
                fills.back().background = colourNumber(a.value(QLatin1String("rgb")), 0xFFFFFF);
        } else if (section == Section::Borders) {
            if (name == u"border") {
                borders.emplace_back();
                side = -1;
            } else if (borders.empty()) {
                continue;
            } else if (name == u"left" || name == u"start" || name == u"right" || name == u"end" || name == u"top"
                || name == u"bottom") {
                side = (name == u"left" || name == u"start") ? Left
                    : (name == u"right" || name == u"end")   ? Right
                    : name == u"top"                         ? Top
                                                             : Bottom;
                borders.back().style[side] = lineStyle(a.value(QLatin1String("style")));
            } else if (name == u"color" && side >= 0) {
                borders.back().colour[side] = colourNumber(a.value(QLatin1String("rgb")), 0);
            }
        } else if (section == Section::CellXfs) {
            if (name == u"xf") {
                // An xf is resolved on the spot by position in the lists gathered so far. This
                // works because the format puts number formats, fonts, fills and borders ahead of
                // cellXfs. A missing id reads as 0, the first entry, and an id past the end leaves
                // the CellStyle defaults.
                CellStyle s;
                const auto format = numberFormats.find(a.value(QLatin1String("numFmtId")).toInt());
                s.numberFormat = format == numberFormats.end() ? GeneralFormat : sheetNumberFormat(format->second);
                const int font = a.value(QLatin1String("fontId")).toInt();
                if (font >= 0 && font < int(fonts.size())) {
                    const FontPart& f = fonts[std::size_t(font)];
                    s.fontName = f.name;
                    s.fontSize = f.size;
                    s.bold = f.bold;
                    s.italic = f.italic;
                    s.underline = f.underline;
                    s.strikeout = f.strikeout;
                    s.fontColour = f.colour;
                }
                const int fill = a.value(QLatin1String("fillId")).toInt();
                if (fill >= 0 && fill < int(fills.size())) {
                    s.fillPattern = fills[std::size_t(fill)].pattern;
                    // Colours are taken over only with a solid fill. Otherwise a colour that is
                    // never shown would make two styles differ that look the same.
                    if (s.fillPattern) {
                        s.fillForeground = fills[std::size_t(fill)].foreground;
                        s.fillBackground = fills[std::size_t(fill)].background;
                    }
                }
                const int border = a.value(QLatin1String("borderId")).toInt();
                if (border >= 0 && border < int(borders.size())) {
                    s.borderStyle = borders[std::size_t(border)].style;
                    // As with fills, an edge without a line keeps the default colour of CellStyle.
                    for (int i = 0; i < 4; ++i)
                        if (s.borderStyle[std::size_t(i)])
                            s.borderColour[std::size_t(i)] = borders[std::size_t(border)].colour[std::size_t(i)];
                }
                styles.push_back(s);
            } else if (name == u"alignment" && !styles.empty()) {
                // The alignment element is a child of its xf, so it belongs to the style just
                // pushed. An xf without one keeps the defaults.
                styles.back().horizontal = horizontalCode(a.value(QLatin1String("horizontal")));
                styles.back().vertical = verticalCode(a.value(QLatin1String("vertical")));
                styles.back().wrap = isOn(a, QLatin1String("wrapText"), false);
            }
        }
    }
    if (r.hasError())
        return std::nullopt;
    return styles;
}

// The shared strings in order; nullopt when the XML is damaged.
std::optional<std::vector<QString>> readSharedStrings(const QByteArray& xml)
{
    // Each si adds an entry even when it holds no text, because cells refer to strings by
    // position. Rich text is split into runs, each with its own t, and these are joined: runs "ab"
    // and "cd" give "abcd".
    std::vector<QString> strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            strings.emplace_back();
        else if (r.isStartElement() && r.name() == u"t" && !strings.empty())
            strings.back() += r.readElementText();
        else if (r.isStartElement() && r.name() == u"rPh")
            r.skipCurrentElement();  // phonetic hints are no part of the text
    }
    if (r.hasError())
        return std::nullopt;
    return strings;
}

// "B12" as row 12, column 2; false for an address outside the sheet.
bool readAddress(QStringView text, int& row, int& col)
{
    // Splits the address where the letters end. The outputs may already be written when the result
    // is false, so a caller must not use them then.
    qsizetype letters = 0;
    while (letters < text.size() && text[letters].isLetter())
        ++letters;
    const std::optional<int> column = columnFromLetters(text.left(letters).toString());
    if (!column)
        return false;
    col = *column;
    row = text.mid(letters).toInt();
    return validCell(row, col);
}

// Holds everything parsed from the worksheet until the whole file has proved readable. The initial
// values stand for elements the file leaves out.
struct Sheet {
    QString name;
    QString header, footer;
    bool landscape = false, gridPrinted = false, gridVisible = true;
    double zoom = 100;
    std::map<int, int> columnWidths, rowHeights;
    // `xf` is still the position in the file's cellXfs list. readWorkbook replaces it with the
    // model's own style index after the styles have been interned.
    struct Loaded {
        int row, col;
        Cell cell;
        QString formula;
        quint32 xf;
    };
    std::vector<Loaded> cells;
};

// A size in twips within what the sheet takes; a file's size may be any number, or none.
int boundedTwips(double twips)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // up as 1. The upper bound is applied before rounding, so a huge number cannot overflow the
    // int.
    if (!(twips >= 1))
        return 1;
    return int(std::lround(std::min(twips, double(MaxSize))));
}

// Pixels of a file's column width in characters (see the writer), as twips.
int columnTwips(double width)
{
    // One pixel counts as 15 twips. A width of 10 gives 70 pixels and 1050 twips, and a width of
    // 0.5 gives 6 pixels and 90 twips.
    const double pixels = width < 1 ? width * 12 : width * 7;
    return boundedTwips(pixels * 15);
}

bool readWorksheet(const QByteArray& xml, const std::vector<QString>& strings, Sheet& sheet)
{
    QXmlStreamReader r(xml);
    struct Shared {
        Formula formula;
        int row, col;
    };
    // Keyed by the file's shared index. The cell that carries the formula's text is stored with
    // its position, and later cells with the same index and no text derive theirs from it.
    std::map<int, Shared> sharedFormulas;
    // The position for a cell that has no address of its own. The row comes from the row element
    // around it, and the column follows the previous cell: after D3 the next cell goes to column
    // 5.
    int nextRow = 1;
    int nextCol = 1;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView name = r.name();
        if (name == u"c") {
            const QXmlStreamAttributes a = r.attributes();
            int row = nextRow;
            int col = nextCol;
            // A cell whose address lies outside the sheet refuses the whole file instead of being
            // dropped, so no data is lost unnoticed.
            if (a.hasAttribute(QLatin1String("r")) && !readAddress(a.value(QLatin1String("r")), row, col))
                return false;
            nextCol = col + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            Sheet::Loaded loaded{row, col, Cell{}, {}, a.value(QLatin1String("s")).toUInt()};
            QString value;
            bool hasValue = false;
            // Each child has to be consumed to its end, by reading its text or skipping it.
            // Otherwise the next call would descend into that child instead of moving on to the
            // next one.
            while (r.readNextStartElement()) {
                if (r.name() == u"v") {
                    value = r.readElementText();
                    hasValue = true;
                } else if (r.name() == u"f") {
                    const QXmlStreamAttributes fa = r.attributes();
                    const bool shared = fa.value(QLatin1String("t")) == u"shared";
                    const int index = fa.value(QLatin1String("si")).toInt();
                    loaded.formula = r.readElementText();
                    if (shared && !loaded.formula.isEmpty()) {
                        // A formula that does not parse is not shared. Its own cell keeps the
                        // text, while cells that depend on it keep just their stored value.
                        if (std::optional<Formula> f = Formula::parse(loaded.formula))
                            sharedFormulas[index] = Shared{std::move(*f), row, col};
                    } else if (shared) {
                        if (const auto s = sharedFormulas.find(index); s != sharedFormulas.end()) {
                            Formula copy = s->second.formula;
                            // Moves the references by the distance from the cell that holds the
                            // text. With A2+B2 shared from C2, cell C5 is offset by 3 rows and 0
                            // columns and gets A5+B5.
                            copy.offsetReferences(row - s->second.row, col - s->second.col);
                            loaded.formula = copy.text();
                        }
                    }
                } else if (r.name() == u"is") {
                    // Inline text is either a single t or a row of runs that each hold a t. The
                    // pieces are joined in order, and other children, such as run properties, are
                    // skipped.
                    while (r.readNextStartElement()) {
                        if (r.name() == u"t") {
                            value += r.readElementText();
                        } else if (r.name() == u"r") {
                            while (r.readNextStartElement())
                                if (r.name() == u"t")
                                    value += r.readElementText();
                                else
                                    r.skipCurrentElement();
                        } else {
                            r.skipCurrentElement();
                        }
                    }
                    hasValue = true;
                } else {
                    r.skipCurrentElement();
                }
            }
            Cell& cell = loaded.cell;
            // For a cell with a formula this is the result stored in the file, which is kept
            // beside the formula's text. Without any value the cell keeps the kind it was created
            // with.
            if (hasValue) {
                if (type == u"s") {
                    const int index = value.toInt();
                    // A position outside the shared strings means the parts of the file do not
                    // belong together, so the file is refused. This also happens when
                    // sharedStrings.xml is absent and a cell refers to it.
                    if (index < 0 || index >= int(strings.size()))
                        return false;
                    cell.kind = Cell::Kind::Text;
                    cell.text = strings[std::size_t(index)];
                } else if (type == u"str" || type == u"inlineStr" || type == u"e") {
                    // Error results such as "#DIV/0!" are kept as plain text, and an empty result
                    // leaves the cell empty.
                    cell.kind = value.isEmpty() ? Cell::Kind::Empty : Cell::Kind::Text;
                    cell.text = value;
                } else {
                    // Covers cells without a type as well as types not named above, so a boolean
                    // written as 1 becomes the number 1. A value that is no number leaves the cell
                    // empty.
                    bool ok = false;
                    cell.number = value.toDouble(&ok);
                    cell.kind = ok ? Cell::Kind::Number : Cell::Kind::Empty;
                }
            }
            sheet.cells.push_back(std::move(loaded));
        } else if (name == u"row") {
            const QXmlStreamAttributes a = r.attributes();
            nextRow = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt() : nextRow + 1;
            nextCol = 1;
            if (!validRow(nextRow))
                return false;
            // A height is taken only when the file marks it as set by hand; other rows get no
            // entry and keep the sheet's own height. Heights are in points, so 15 becomes 300
            // twips.
            if (isOn(a, QLatin1String("customHeight"), false))
                sheet.rowHeights[nextRow] = boundedTwips(a.value(QLatin1String("ht")).toDouble() * 20);
        } else if (name == u"col") {
            const QXmlStreamAttributes a = r.attributes();
            const int first = a.value(QLatin1String("min")).toInt();
            // One col element covers a range of columns, often up to the last one of the writing
            // program. The range is cut at the sheet's last column instead of refusing the file.
            const int last = std::min(a.value(QLatin1String("max")).toInt(), MaxColumns);
            if (isOn(a, QLatin1String("customWidth"), false) && first >= 1)
                for (int col = first; col <= last; ++col)
                    sheet.columnWidths[col] = columnTwips(a.value(QLatin1String("width")).toDouble());
        } else if (name == u"sheetView") {
            const QXmlStreamAttributes a = r.attributes();
            sheet.gridVisible = isOn(a, QLatin1String("showGridLines"), true);
            const double zoom = a.value(QLatin1String("zoomScale")).toDouble();
            // NaN passes through std::clamp unchanged, so it is filtered out first and the zoom
            // stays at 100. Text that is no number reads as 0 and is raised to 10.
            if (a.hasAttribute(QLatin1String("zoomScale")) && !std::isnan(zoom))
                sheet.zoom = std::clamp(zoom, 10.0, 400.0);
        } else if (name == u"printOptions") {
            sheet.gridPrinted = isOn(r.attributes(), QLatin1String("gridLines"), false);
        } else if (name == u"pageSetup") {
            sheet.landscape = r.attributes().value(QLatin1String("orientation")) == u"landscape";
        } else if (name == u"oddHeader") {
            sheet.header = r.readElementText();
        } else if (name == u"oddFooter") {
            sheet.footer = r.readElementText();
        }
    }
    // A break in the XML ends the loop like a normal end does, so the cells gathered so far count
    // only if the reader reports no error.
    return !r.hasError();
}

// The path inside the container of the workbook's first sheet, and its name.
std::optional<std::pair<QString, QString>> firstSheet(ZipFile& zip)
{
    const std::optional<QByteArray> workbook = zip.member(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> relations = zip.member(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !relations)
        return std::nullopt;
    QString name, id;
    QXmlStreamReader w(*workbook);
    while (!w.atEnd() && id.isEmpty()) {
        w.readNext();
        if (w.isStartElement() && w.name() == u"sheet") {
            name = w.attributes().value(QLatin1String("name")).toString();
            // The relationship id is normally written "r:id", but the prefix is the file's choice,
            // so only the local name is compared. The separate sheetId attribute has another local
            // name and does not match.
            for (const QXmlStreamAttribute& attribute : w.attributes())
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
        }
    }
    QXmlStreamReader rels(*relations);
    while (!rels.atEnd() && !id.isEmpty()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == u"Relationship" && rels.attributes().value(QLatin1String("Id")) == id) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the container's root, others from the
            // workbook's folder. "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
            // "xl/worksheets/sheet1.xml", without the slash because member names have none.
            if (target.startsWith(u'/'))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            return std::pair{target, name};
        }
    }
    return std::nullopt;
}

} // namespace

bool readWorkbook(SheetModel& model, const QString& path)
{
    ZipFile zip(path);
    if (!zip.isOpen())
        return false;
    const std::optional<std::pair<QString, QString>> first = firstSheet(zip);
    if (!first)
        return false;
    const std::optional<QByteArray> worksheet = zip.member(first->first);
    if (!worksheet)
        return false;
    // Styles and shared strings may be absent; when there, they are read whole or the file is refused.
    const std::optional<QByteArray> stylesXml = zip.member(QStringLiteral("xl/styles.xml"));
    const std::optional<QByteArray> stringsXml = zip.member(QStringLiteral("xl/sharedStrings.xml"));
    // An absent member also gives nullopt, so the damage mark has to be checked before a missing
    // optional is treated as an empty list below.
    if (zip.damaged())
        return false;
    const std::optional<std::vector<CellStyle>> styles = stylesXml ? readStyles(*stylesXml) : std::vector<CellStyle>{};
    const std::optional<std::vector<QString>> strings = stringsXml ? readSharedStrings(*stringsXml) : std::vector<QString>{};
    if (!styles || !strings)
        return false;
    Sheet sheet;
    sheet.name = first->second;
    if (!readWorksheet(*worksheet, *strings, sheet))
        return false;

    // Both are read ahead of reset(), so the comparison below uses the font the model had on
    // entry.
    const QString fontName = model.sheetFontName();
    const double fontSize = model.sheetFontSize();
    // Nothing below returns false. A new check that can refuse the file belongs above this line,
    // or a failed read would no longer leave the sheet unchanged.
    model.reset();
    // The sheet's own font is no font of the cell: cells that show it follow the sheet's font.
    std::vector<quint32> styleIndex(styles->size());
    for (std::size_t i = 0; i < styles->size(); ++i) {
        CellStyle s = (*styles)[i];
        if (s.fontName.compare(fontName, Qt::CaseInsensitive) == 0 && s.fontSize == fontSize) {
            s.fontName.clear();
            s.fontSize = 0;
        }
        // Maps the file's style positions to the model's. Several file styles may come out alike
        // once the sheet's font is cleared, so the two numberings must not be mixed.
        styleIndex[i] = model.internStyle(s);
    }
    for (Sheet::Loaded& loaded : sheet.cells) {
        // A position past the list, or any position when the file has no styles, falls back to
        // style 0.
        loaded.cell.style = loaded.xf < styleIndex.size() ? styleIndex[loaded.xf] : 0;
        // Only cells with no value, formula or style are dropped. An empty cell that has a fill or
        // border still has something to show and is placed.
        if (loaded.cell.kind == Cell::Kind::Empty && loaded.cell.style == 0 && loaded.formula.isEmpty())
            continue;
        model.placeLoadedCell(loaded.row, loaded.col, std::move(loaded.cell), loaded.formula);
    }
    for (const auto& [col, width] : sheet.columnWidths)
        model.setColumnWidths(col, col, width, false);
    for (const auto& [row, height] : sheet.rowHeights)
        model.setRowHeights(row, row, height, false);
    // The old contents have been replaced by now, so a name the model refuses gets a stand-by name
    // instead of failing the load.
    if (!model.setSheetName(sheet.name))
        model.setSheetName(QStringLiteral("Foglio1"));
    model.setPrintHeaderText(sheet.header);
    model.setPrintFooterText(sheet.footer);
    model.setLandscapePrinting(sheet.landscape);
    model.setGridLinesPrinted(sheet.gridPrinted);
    model.setGridLinesVisible(sheet.gridVisible);
    model.setZoomPercent(sheet.zoom);
    model.finishLoading();
    return true;
}

} // namespace sheet
