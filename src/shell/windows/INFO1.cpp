/*
 * Builds a scrolling page about the payroll program from fixed positions in twips: an introduction
 * in rich text, then bold captions, each with a drawn picture below it. The controls are placed on
 * one tall content widget, which the scroll area shows through a much smaller window.
 */
#include "shell/windows/INFO1.h"

#include "core/windows/controls/Controls.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "shell/windows/ProductPictures.h"

#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QColor Accent(46, 110, 160);

QLabel* makePicture(QWidget* parent, const char* name, double top, const QString& title)
{
    // The picture is drawn at the label's pixel size, so the label must have its geometry first.
    auto* picture = MakeControlAt<QLabel>(parent, name, {500, top, 11000, 10000});
    picture->setPixmap(ProductPicture(picture->size(), title, Accent));
    return picture;
}

QLabel* makeStep(QWidget* parent, const char* name, double top, const char* text)
{
    auto* step = MakeControlAt<QLabel>(parent, name, {120, top, 11000, 285}, QString::fromUtf8(text));
    // font() yields the label's font to copy and change; the label turns bold only through
    // setFont.
    QFont font = step->font();
    font.setBold(true);
    step->setFont(font);
    return step;
}

} // namespace

INFO1::INFO1()
{
    VSViewPort1 = MakeControl<QScrollArea>(this, "VSViewPort1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VSViewPort1);
    // Made without a parent, because setWidget below hands it to the scroll area, which then owns
    // and deletes it.
    auto* content = new QWidget;
    // The height must cover the lowest control: Picture4 starts at 39000 and is 10000 high, so it
    // ends at 49000, inside 53000.
    content->setFixedSize(TwipsToPixelsX(12000), TwipsToPixelsY(53000));

    RichTextBox1 = MakeControlAt<QTextEdit>(content, "RichTextBox1", {500, 240, 11000, 2160});
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setFrameShape(QFrame::NoFrame);
    RichTextBox1->setHtml(QStringLiteral(
        "<p align=\"center\"><b><font size=\"+2\">Gralbo Buste Paga</font></b></p>"
        "<p align=\"center\">Il programma per le paghe degli studi professionali e delle aziende: "
        "anagrafiche dei dipendenti e dei contratti, cedolini mensili con contributi e ritenute, "
        "riepiloghi, stampe di legge e adempimenti periodici, nello stesso stile di Zelpa.</p>"));
    Label2 = makeStep(content, "Label2", 2640, "1 - Anagrafica dei dipendenti e dei contratti");
    // The caption ends at 2640 + 285 = 2925, just above this picture, which ends at 13000, ahead
    // of the next caption at 13700.
    Picture1 = makePicture(content, "Picture1", 3000, QStringLiteral("Gralbo Buste Paga - Dipendenti"));
    Label3 = makeStep(content, "Label3", 13700, "2 - Elaborazione dei cedolini del mese");
    Picture2 = makePicture(content, "Picture2", 14000, QStringLiteral("Gralbo Buste Paga - Cedolini"));
    Label4 = makeStep(content, "Label4", 24700, "3 - Riepiloghi, contributi e stampe di legge");
    Picture3 = makePicture(content, "Picture3", 25000, QStringLiteral("Gralbo Buste Paga - Riepiloghi"));
    Picture4 = makePicture(content, "Picture4", 39000, QStringLiteral("Gralbo Buste Paga - Stampe"));
    VSViewPort1->setWidget(content);

    CloseOnEscape(this);
    applyDesign({.title = QStringLiteral("Informazioni su Gralbo Buste Paga"),
                 .place = WindowPlace::MainAreaAt,
                 .size = TwipsRect{1, 1, 10200, 7200},
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
}
