/*
 * Edits a party's notes as rich text and converts them from and to the RTF kept in storage.
 * Loading remembers the stored text and marks the document unmodified; saving looks at that mark
 * to choose between the remembered text and newly written RTF. The alignment buttons and the font
 * dialog act on the box's current selection.
 */
#include "parties/windows/PartyNotes.h"

#include "core/dialogs/SystemDialogs.h"
#include "core/fonts/DesignFont.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/richtext/SelectionFontDialog.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Colours as the dialogs give them: red + 256 x green + 65536 x blue.
int colourNumber(const QColor& colour)
{
    // Pure green, for example, gives 256 x 255 = 65280.
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

// Four lines of a paragraph aligned as the button aligns them.
QIcon alignmentIcon(Qt::Alignment alignment)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    const int lengths[] = {14, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int length = lengths[i];
        // On a 16-pixel picture with a one-pixel margin, the line of length 8 runs from 1 to 8
        // aligned left, from 7 to 14 aligned right and from 4 to 11 centred.
        const int left = alignment == Qt::AlignLeft ? 1 : alignment == Qt::AlignRight ? 15 - length : (16 - length) / 2;
        painter.drawLine(left, 2 + 4 * i, left + length - 1, 2 + 4 * i);
    }
    return QIcon(picture);
}

} // namespace

void ShowStoredNotes(QTextEdit* box, const QString& stored)
{
    box->clear();
    // Text that cannot be read as RTF is shown as plain text, so the user still sees it.
    if (!stored.isEmpty() && !ReadRtf(RtfBytes(stored), *box->document()))
        box->setPlainText(stored);
    // Filling the box counts as a change to the document. Without this reset storedNotes would
    // take freshly loaded notes for edited ones and rewrite them.
    box->document()->setModified(false);
}

PartyNotes::PartyNotes(QWidget* parent) : QWidget(parent)
{
    XPButton201 = MakeControlAt<QPushButton>(this, "XPButton201", {0, 0, 420, 360});
    XPButton202 = MakeControlAt<QPushButton>(this, "XPButton202", {480, 0, 420, 360});
    XPButton204 = MakeControlAt<QPushButton>(this, "XPButton204", {960, 0, 420, 360});
    XPButton203 = MakeControlAt<QPushButton>(this, "XPButton203", {1440, 0, 420, 360}, QStringLiteral("A"));
    XPButton201->setIcon(alignmentIcon(Qt::AlignLeft));
    XPButton202->setIcon(alignmentIcon(Qt::AlignHCenter));
    XPButton204->setIcon(alignmentIcon(Qt::AlignRight));
    XPButton201->setToolTip(QStringLiteral("Allinea a sinistra"));
    XPButton202->setToolTip(QStringLiteral("Centra"));
    XPButton204->setToolTip(QStringLiteral("Allinea a destra"));
    XPButton203->setToolTip(QStringLiteral("Font e colore"));
    RichTextBox1 = MakeControlAt<QTextEdit>(this, "RichTextBox1", {0, 480, 8160, 3900});
    // Pasted text comes in without its formatting; fonts and alignment are set by the buttons.
    RichTextBox1->setAcceptRichText(false);
    // Notes start in the font every machine of the office shows alike, and store its name.
    RichTextBox1->setFont(DesignFont(QStringLiteral("Arial"), 10));
    // The buttons never take the focus, so a click leaves it in the box with the selection to be
    // formatted.
    for (QPushButton* button : {XPButton201, XPButton202, XPButton204, XPButton203})
        button->setFocusPolicy(Qt::NoFocus);
    const auto align = [this](Qt::Alignment alignment) {
        RichTextBox1->setAlignment(alignment);
        RichTextBox1->setFocus();
    };
    // AlignAbsolute keeps left and right literal; without it Qt swaps them in right-to-left
    // paragraphs.
    connect(XPButton201, &QPushButton::clicked, this, [align] { align(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(XPButton202, &QPushButton::clicked, this, [align] { align(Qt::AlignHCenter); });
    connect(XPButton204, &QPushButton::clicked, this, [align] { align(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(XPButton203, &QPushButton::clicked, this, &PartyNotes::chooseFont);
}

void PartyNotes::setStoredNotes(const QString& stored)
{
    m_loaded = stored;
    ShowStoredNotes(RichTextBox1, stored);
}

QString PartyNotes::storedNotes() const
{
    // Writing RTF again could change the stored text though nobody edited it, so the loaded text
    // goes back instead.
    if (!RichTextBox1->document()->isModified())
        return m_loaded;
    if (RichTextBox1->document()->isEmpty())
        return {};
    // Latin-1 turns each byte into one character, so the RTF passes through the string unaltered.
    return QString::fromLatin1(WriteRtf(*RichTextBox1->document()));
}

// The dialog starts from the font of the selection; Cancel leaves the selection as it was.
void PartyNotes::chooseFont()
{
    const QTextCharFormat current = RichTextBox1->textCursor().charFormat();
    const QFont font = current.font();
    // Qt gives no positive point size for a font sized in pixels; the dialog then starts from 10.
    const FontChoice initial{{font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 10, font.bold(), font.italic(),
                              font.underline(), font.strikeOut()},
                             colourNumber(current.foreground().color())};
    const std::optional<FontChoice> chosen = CurrentSystemDialogs().chooseFont(initial);
    if (!chosen)
        return;
    // The format is merged into the selection; with nothing selected it applies to what is typed
    // next.
    RichTextBox1->mergeCurrentCharFormat(FontChoiceFormat(*chosen));
    RichTextBox1->setFocus();
}
