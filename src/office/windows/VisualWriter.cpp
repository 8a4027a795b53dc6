/*
 * Extends a rich text view with zoom, tab stops, numbered fields, tables, inserted files, page
 * printing and the caret's page, line and column. The composed pages are cached in m_pages: a
 * change of the text or of the page setup drops them, and pages() composes them again when a count
 * or a print asks. Key and mouse presses are offered to the window through signals before the view
 * acts on them, and StateChanged tells listeners that caret, format, zoom, page or tabs moved.
 * Requests that can't be met, such as a table with no rows, go out as ControlError.
 */
#include "office/windows/VisualWriter.h"

#include "core/files/OwnFiles.h"
#include "core/print/PageRenderer.h"
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/look/Twips.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/TextDocumentFiles.h"
#include "office/windows/WriterCompanions.h"
#include "office/windows/WriterFindDialog.h"
#include "office/windows/WriterTableBorders.h"
#include "office/writer/MergeFields.h"
#include "office/writer/WriterPages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinimumZoom = 10;
constexpr int MaximumZoom = 400;
// Keeps the wrap width usable when the margins take up nearly the whole page or the zoom is small.
constexpr int NarrowestTextPixels = 80;

// The device the text is laid out for at a zoom: the screen's resolution times the zoom, so that
// fonts, pictures and the page width grow together.
QImage& zoomDevice(int dotsPerInch)
{
    // Static because the layout keeps the pointer it is given and measures with it long after this
    // call.
    static QImage device(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 m: 96 dots per inch become 3780 dots per metre.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

// Reads a picture file in whatever format Qt knows and encodes it again as PNG, with the rotation
// noted in the file already applied to the pixels. An empty result means the file couldn't be
// opened or read.
QByteArray pictureFileAsPng(const QString& path)
{
    QFile file;
    if (!own_files::openForReading(file, path))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

VisualWriter::VisualWriter(QWidget* parent) : RichTextControl(parent)
{
    // Tab types a tab character instead of moving to the next control.
    setTabChangesFocus(false);
    // The right button's menu is the window's, shown when the button goes down.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // An edit can move, change or remove fields, so their shading is built again along with
    // dropping the pages.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        m_pages.reset();
        shadeFields();
    });
    connect(this, &QTextEdit::textChanged, this, &VisualWriter::TextChangeEvent);
    // A new page setup leaves the text unchanged but alters the width it wraps at, so both the
    // cached pages and the wrap width must be renewed.
    connect(&control(), &TextControlDocument::pageChanged, this, [this] {
        m_pages.reset();
        applyZoom();
        emit StateChanged();
    });
    // The field is left first, so that listeners to StateChanged already see the format that the
    // next typed character will have.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        leaveFieldAtItsEnd();
        emit StateChanged();
    });
    connect(this, &QTextEdit::currentCharFormatChanged, this, &VisualWriter::StateChanged);
    applyZoom();
}

VisualWriter::~VisualWriter() = default;

int VisualWriter::SelectionStart() const
{
    return textCursor().selectionStart();
}

// Places the caret without an anchor, so an existing selection is dropped: set the start first and
// the length after it.
void VisualWriter::setSelectionStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, int(PlainText().size())));
    setTextCursor(cursor);
}

int VisualWriter::SelectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void VisualWriter::setSelectionLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    // The end is held within the text: in a text of 10 characters, start 7 with length 9 ends at
    // 10 and selects 3.
    cursor.setPosition(std::clamp(start + length, 0, int(PlainText().size())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void VisualWriter::ClipboardAction(int action)
{
    switch (action) {
    case 1: cut(); break;
    case 2: copy(); break;
    case 3: paste(); break;
    default: reportError(1, QStringLiteral("Azione non valida sugli appunti.")); break;
    }
}

void VisualWriter::FindReplaceDialog(int kind)
{
    // The dialog is made at the first request and used again after that; kind 2 is the only one
    // that passes true.
    if (!m_find)
        m_find = new WriterFindDialog(this);
    m_find->showFor(kind == 2);
}

// Merges a format that holds nothing but the colour, so font, size and the other attributes of the
// selection stay.
void VisualWriter::setTextForeColor(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    mergeCurrentCharFormat(format);
}

void VisualWriter::setTextBackColor(const QColor& colour)
{
    QTextCharFormat format;
    format.setBackground(colour);
    mergeCurrentCharFormat(format);
}

void VisualWriter::setZoomPercent(int percent)
{
    m_zoom = std::clamp(percent, MinimumZoom, MaximumZoom);
    applyZoom();
    emit StateChanged();
}

void VisualWriter::applyZoom()
{
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    // At 100 the layout goes back to its own default device. At 150 on a 96 dpi screen it measures
    // for 144 dpi.
    layout->setPaintDevice(m_zoom == 100 ? nullptr : &zoomDevice(logicalDpiX() * m_zoom / 100));
    const PageTwips& page = control().page();
    // The wrap width is the page less its side margins, in twips. At 96 dpi, 9000 twips are 600
    // pixels, or 900 at a zoom of 150.
    const double text = double(page.width) - page.marginLeft - page.marginRight;
    setLineWrapColumnOrWidth(std::max(int(std::lround(TwipsToPixelsX(text) * m_zoom / 100.0)), NarrowestTextPixels));
    // The layout measures again for the new device.
    document()->markContentsDirty(0, document()->characterCount());
}

void VisualWriter::setControlMarksVisible(bool visible)
{
    m_marks = visible;
    QTextOption option = document()->defaultTextOption();
    // Clears just the two flags for the marks, so other text options survive being switched on and
    // off.
    QTextOption::Flags flags = option.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators);
    if (visible)
        flags |= QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    option.setFlags(flags);
    document()->setDefaultTextOption(option);
}

void VisualWriter::setTabStopIndex(int index)
{
    // The index counts from 1; tab stop reads and writes subtract 1 to reach the list.
    m_tabIndex = std::clamp(index, 1, TabStopCount);
}

QList<int> VisualWriter::tabStops() const
{
    QList<int> stops;
    for (const QTextOption::Tab& tab : textCursor().blockFormat().tabPositions())
        stops << UnitsToTwips(tab.position);
    return stops;
}

// Replaces the tab stops of the caret's paragraph, or of each selected one. Stops at 0 or below
// are left out, which is how a stop is removed.
void VisualWriter::setTabStops(const QList<int>& twips)
{
    QList<QTextOption::Tab> tabs;
    const QList<QTextOption::Tab> kept = textCursor().blockFormat().tabPositions();
    for (const int stop : twips) {
        if (stop <= 0)
            continue;
        QTextOption::Tab tab(TwipsToUnits(stop), m_tabKind, m_tabKind == QTextOption::DelimiterTab ? QChar(u',') : QChar());
        // A stop already at this position keeps its own kind and delimiter; only new ones take
        // m_tabKind. The comparison is made in twips, the unit the caller uses.
        for (const QTextOption::Tab& old : kept)
            if (UnitsToTwips(old.position) == stop)
                tab = old;
        tabs << tab;
    }
    // The tab index counts stops from the left, so the list is kept in order of position.
    std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    QTextCursor cursor = textCursor();
    cursor.mergeBlockFormat(format);
    emit StateChanged();
}

int VisualWriter::TabStopPosition() const
{
    const QList<int> stops = tabStops();
    // 0 stands for a stop that isn't there.
    return m_tabIndex <= stops.size() ? stops[m_tabIndex - 1] : 0;
}

void VisualWriter::setTabStopPosition(int twips)
{
    QList<int> stops = tabStops();
    // Fills the gap up to the index with zeros, which setTabStops drops again. With the single
    // stop 1000, index 3 and position 2500, the list 1000, 0, 2500 ends as 1000, 2500.
    while (stops.size() < m_tabIndex)
        stops << 0;
    stops[m_tabIndex - 1] = twips;
    setTabStops(stops);
}

bool VisualWriter::setCurrentFieldIndex(int n)
{
    // A number that no field has leaves the current field as it was.
    if (!FieldText(*document(), n))
        return false;
    m_field = n;
    return true;
}

QString VisualWriter::CurrentFieldText() const
{
    // The field may have been deleted since it was chosen; its text is then empty.
    return FieldText(*document(), m_field).value_or(QString());
}

bool VisualWriter::setCurrentFieldText(const QString& text)
{
    return SetFieldText(*document(), m_field, text);
}

void VisualWriter::InsertField(const QString& text)
{
    // The free function of the same name inserts at this copy of the cursor; setting it back moves
    // the visible caret along.
    QTextCursor cursor = textCursor();
    ::InsertField(cursor, text);
    setTextCursor(cursor);
}

bool VisualWriter::InsertImage(const QString& path)
{
    const QByteArray png = pictureFileAsPng(path);
    if (png.isEmpty())
        return false;
    QTextImageFormat image;
    // The picture's bytes go into the document's resources, and the text holds only the name that
    // leads to them.
    image.setName(AddPicture(*document(), png));
    textCursor().insertImage(image);
    return true;
}

void VisualWriter::InsertTable(int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return reportError(2, QStringLiteral("Numero di righe o di colonne non valido."));
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = textCursor();
    cursor.insertTable(rows, columns, format);
    setTextCursor(cursor);  // the caret in the first cell
}

void VisualWriter::insertDocumentAtCaret(const QTextDocument& inserted)
{
    QTextCursor cursor = textCursor();
    // The fragment replaces a selection, if there is one, and the caret ends after the inserted
    // text.
    cursor.insertFragment(QTextDocumentFragment(&inserted));
    setTextCursor(cursor);
}

TextControlDocument::Load VisualWriter::InsertRtfFile(const QString& path)
{
    // The file is read into a document of its own, so a refused file leaves the edited text
    // untouched.
    QTextDocument inserted;
    TextControlDocument reader(inserted);
    const TextControlDocument::Load loaded = reader.load(path, 0, DocumentFormat::Rtf);
    if (loaded == TextControlDocument::Load::Refused)
        return loaded;
    // Pictures of the file go into this document's resources under names of its own.
    for (QTextBlock block = inserted.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            image.setName(AddPicture(*document(), PictureBytes(inserted, image.name())));
            QTextCursor at(&inserted);
            at.setPosition(fragment.position());
            at.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            at.setCharFormat(image);
        }
    }
    // Must follow the renaming: the fragment carries the picture names with it, and they have to
    // lead to this document's resources.
    insertDocumentAtCaret(inserted);
    return loaded;
}

bool VisualWriter::InsertTextFile(const QString& path)
{
    QTextDocument inserted;
    TextControlDocument reader(inserted);
    if (reader.load(path, 0, DocumentFormat::PlainText) == TextControlDocument::Load::Refused)
        return false;
    // Inserted as plain text, it takes on the character format at the caret.
    textCursor().insertText(inserted.toPlainText());
    return true;
}

void VisualWriter::TableBordersDialog()
{
    QTextTable* table = textCursor().currentTable();
    if (!table)
        return reportError(3, QStringLiteral("Il cursore non si trova in una tabella."));
    WriterTableBorders dialog(table, this);
    dialog.exec();
}

int VisualWriter::PageCount()
{
    return pages().pageCount();
}

// The reference holds until the next edit or page change, which drops the composed pages; don't
// keep it across one.
const PageDocument& VisualWriter::pages()
{
    if (!m_pages)
        m_pages = ComposeWriterPages(*document(), control().page());
    return *m_pages;
}

void VisualWriter::PrintPage(int n)
{
    // Pages count from 1. Without a device, or for a page outside the document, nothing is
    // printed.
    if (!m_printDevice || n < 1 || n > PageCount())
        return;
    QPainter painter(m_printDevice);
    if (!painter.isActive())
        return;
    // Pages are measured in points, 72 to the inch: at 600 dpi and a print scale of 100, one point
    // covers 8.33 dots.
    const double scale = m_printScale / 100.0 * m_printDevice->logicalDpiX() / 72.0;
    // The vertical factor is corrected for devices whose two resolutions differ: at 600 by 300 dpi
    // it is half the horizontal one.
    painter.scale(scale, scale * m_printDevice->logicalDpiY() / m_printDevice->logicalDpiX());
    const PageSetup& setup = pages().setup;
    painter.fillRect(QRectF(0, 0, setup.width(), setup.height()), Qt::white);
    PaintPage(painter, pages(), n);
}

// The shading is a selection of the view's, not a format of the text: the document, its files and
// its pages never hold it.
void VisualWriter::shadeFields()
{
    QList<QTextEdit::ExtraSelection> shaded;
    for (const DocumentField& field : DocumentFields(*document())) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(document());
        selection.cursor.setPosition(field.position);
        selection.cursor.setPosition(field.position + int(field.text.size()), QTextCursor::KeepAnchor);
        selection.format.setBackground(fieldShading());
        shaded << selection;
    }
    // Replaces the whole list, so the shading of fields that are gone disappears with it.
    setExtraSelections(shaded);
}

void VisualWriter::setRulerHandle(WriterRuler* ruler)
{
    ruler->attach(this);
}

void VisualWriter::setStatusBarHandle(WriterStatusBar* statusBar)
{
    statusBar->attach(this);
}

void VisualWriter::setButtonBarHandle(WriterFormatBar* buttonBar)
{
    buttonBar->attach(this);
}

int VisualWriter::caretPage()
{
    // The page of the caret's line as the pages are laid out: its height in the text against the
    // height each page holds, a page break starting a page afresh.
    const PageTwips& page = control().page();
    // Brings page measures to the scale of the zoomed layout: at a zoom of 150 on a 96 dpi screen
    // the factor is 1.5.
    const double unitsPerPixel = m_zoom / 100.0 * logicalDpiY() / 96.0;
    // At least 1 before scaling, so that margins filling the page don't lead to a division by
    // zero.
    const double pageText = std::max(1.0, TwipsToUnits(double(page.height) - page.marginTop - page.marginBottom)) * unitsPerPixel;
    const QTextCursor cursor = textCursor();
    const QAbstractTextDocumentLayout* documentLayout = document()->documentLayout();
    int pages = 1;
    double pageTop = 0;
    // Starts at the second paragraph, since a page break before the first one opens no further
    // page.
    for (QTextBlock block = document()->begin().next(); block.isValid() && block.position() <= cursor.block().position();
         block = block.next()) {
        if (!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const double top = documentLayout->blockBoundingRect(block).top();
        // Counts the pages filled since the last break, plus the one the break opens. With 1000
        // units to a page and a break at 2300, the text before it takes pages 1 to 3 and the break
        // starts page 4.
        pages += int((top - pageTop) / pageText) + 1;
        pageTop = top;
    }
    double y = documentLayout->blockBoundingRect(cursor.block()).top();
    // A paragraph not yet laid out has no lines; its top then stands for the caret's line.
    if (const QTextLayout* layout = cursor.block().layout(); layout && layout->lineCount() > 0)
        y += layout->lineForTextPosition(cursor.positionInBlock()).y();
    return pages + int((y - pageTop) / pageText);
}

int VisualWriter::caretLine() const
{
    const QTextCursor cursor = textCursor();
    int line = 1;
    for (QTextBlock block = document()->begin(); block.isValid() && block != cursor.block(); block = block.next())
        line += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    if (const QTextLayout* layout = cursor.block().layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    return line;
}

int VisualWriter::caretColumn() const
{
    const QTextCursor cursor = textCursor();
    int column = cursor.positionInBlock();
    // Counts from the start of the wrapped line: position 85 in a line that starts at 80 gives
    // column 6.
    if (const QTextLayout* layout = cursor.block().layout(); layout && layout->lineCount() > 0)
        column -= layout->lineForTextPosition(cursor.positionInBlock()).textStart();
    return column + 1;
}

// Text typed at the end of a field follows it, not into it: only typing inside a field changes it.
void VisualWriter::leaveFieldAtItsEnd()
{
    QTextCursor cursor = textCursor();
    // A cursor reports the format of the character before it, so a field number here means the
    // caret is inside a field or just after it.
    const int field = cursor.charFormat().intProperty(FieldNumberProperty);
    if (field <= 0 || cursor.hasSelection())
        return;
    QTextCursor next = cursor;
    next.movePosition(QTextCursor::NextCharacter);
    // If the next character of the paragraph has the same field number, the caret is inside the
    // field and typing should change it. At the end of the text the cursor can't move, which
    // counts as having left the field.
    if (next.position() != cursor.position() && next.block() == cursor.block()
        && next.charFormat().intProperty(FieldNumberProperty) == field)
        return;
    QTextCharFormat format = cursor.charFormat();
    // Only the field number goes, so text typed next looks like the field. Without a selection the
    // format applies to that typing and not to existing text.
    format.clearProperty(FieldNumberProperty);
    cursor.setCharFormat(format);
    setTextCursor(cursor);
}

void VisualWriter::reportError(int number, const QString& description)
{
    bool handled = false;
    emit ControlError(number, description, handled);
}

void VisualWriter::keyPressEvent(QKeyEvent* event)
{
    int keyCode = KeyCodeOf(*event);
    if (keyCode != KeyCode::None) {
        emit ControlKeyDown(keyCode, ShiftStateOf(*event));
        // The handler swallows the key by setting the code to None; otherwise the view goes on
        // with the original event.
        if (keyCode == KeyCode::None)
            return;
    }
    // Insert switches the typing mode only through the window's handler.
    if (event->key() == Qt::Key_Insert)
        return;
    // Ctrl+Enter starts a new page; a paragraph begun by Enter does not inherit the page break of
    // the one it follows.
    const bool newParagraph = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool newPage = newParagraph && (event->modifiers() & Qt::ControlModifier);
    QTextCursor cursor = textCursor();
    // The paragraph is inserted here only when its page break must differ from what it would
    // inherit; a plain Enter goes to the base class.
    if (newPage || (newParagraph && cursor.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto)) {
        QTextBlockFormat format = cursor.blockFormat();
        format.setPageBreakPolicy(newPage ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        cursor.insertBlock(format);
        setTextCursor(cursor);
        // Passing the event on as well would insert a second paragraph.
        return;
    }
    RichTextControl::keyPressEvent(event);
}

void VisualWriter::mousePressEvent(QMouseEvent* event)
{
    // Left is 1, right is 2 and every other button is 4. The modifiers add up in the same way, so
    // Shift with Ctrl gives 3.
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    // Sent before the base class acts, so the handler still finds the caret and the selection as
    // they were before the click.
    emit ControlMouseDown(button, shift, int(PixelsToTwipsX(event->position().x())), int(PixelsToTwipsY(event->position().y())));
    // The right button stops here, leaving caret and selection in place for the menu that works on
    // them.
    if (event->button() == Qt::RightButton)
        return;
    RichTextControl::mousePressEvent(event);
}
