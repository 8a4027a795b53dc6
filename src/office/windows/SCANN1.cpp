#include "office/windows/SCANN1.h"

#include "core/ScreenPointer.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/controls/ImagingControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "office/images/DocumentImageFiles.h"
#include "office/windows/SCANNFields.h"
#include "shell/windows/DocumentImageOffer.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr double PictureMargin = 120;   // twips around the picture
constexpr double PictureTop = 1800;
constexpr double PictureLeftTwips = 50;  // where the print puts the picture, in twips
constexpr double PictureTopTwips = 50;

int imageFormat()
{
    return ParameterArchive.Read.DocumentImageFormat;
}

void cannotRead()
{
    ShowArrowPointer();
    Beep();
    ShowMessage(QStringLiteral("Impossibile leggere il file"), MessageStyle::Exclamation, QString());
}

} // namespace

SCANN1::SCANN1()
{
    Lead1 = MakeControlAt<ImagingControl>(this, "Lead1", {PictureMargin, PictureTop, 11160, 7080});
    m_fields = new DocumentImageFields(this, Lead1);
    DocumentImageFields& f = *m_fields;
    PlaceInTwips(f.Label2, {120, 120, 1500, 240});
    PlaceInTwips(f.text1, {120, 360, 5400, 315});
    PlaceInTwips(f.command11, {5640, 330, 1095, 375});
    PlaceInTwips(f.Option1, {120, 840, 1200, 285});
    PlaceInTwips(f.Option2, {1380, 840, 1200, 285});
    PlaceInTwips(f.Label5, {2700, 870, 840, 240});
    PlaceInTwips(f.text2, {3540, 840, 600, 315});
    PlaceInTwips(f.Label3, {4320, 870, 840, 240});
    PlaceInTwips(f.text3, {5160, 840, 1575, 315});
    Label4 = MakeControlAt<QLabel>(this, "Label4", {120, 1365, 660, 240}, QStringLiteral("Pagina"));
    Spin2 = MakeControlAt<SpinArrows>(this, "Spin2", {780, 1305, 480, 345});
    Label1 = MakeControlAt<QLabel>(this, "Label1", {1380, 1365, 900, 240}, QStringLiteral("1/1"));
    PlaceInTwips(f.Label7, {2520, 1365, 540, 240});
    PlaceInTwips(f.CSSpin1, {3060, 1305, 480, 345});
    PlaceInTwips(f.Label8, {3600, 1365, 600, 240});
    PlaceInTwips(f.Command9, {4440, 1290, 1095, 375});
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {7080, 330, 1335, 375}, QStringLiteral("OK"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {8580, 330, 1335, 375}, QStringLiteral("Ap&ri"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {7080, 840, 1335, 375}, QStringLiteral("S&tampa"));
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {8580, 840, 1335, 375}, QStringLiteral("&Annulla"));

    connect(Command2, &QPushButton::clicked, this, &SCANN1::checkAndLookUp);
    connect(Command3, &QPushButton::clicked, this, &SCANN1::openFile);
    connect(command4, &QPushButton::clicked, this, &SCANN1::print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Spin2, &SpinArrows::valueChanged, this, &SCANN1::pageChanged);

    f.text1->setText(ParameterArchive.Read.ImagesFolder);
    if (ImageCaptureRequested == 1) {
        ImageCaptureRequested = 0;
        f.takeHandOver();
        m_lookUpOnShow = true;
    }
    WindowDesign design = FixedDialogDesign(QStringLiteral("Immagine"), WindowPlace::MainAreaAt, {1, 1, 11400, 9000});
    design.fixedSize = false;  // a larger window shows more of the page
    applyDesign(design);
}

// A document handed over is looked up once the window is on screen, so that its messages stand
// before it.
void SCANN1::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    if (m_lookUpOnShow) {
        m_lookUpOnShow = false;
        QTimer::singleShot(0, this, &SCANN1::lookUp);
    }
}

void SCANN1::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    const int margin = TwipsToPixelsX(PictureMargin);
    const int top = TwipsToPixelsY(PictureTop);
    Lead1->setGeometry(margin, top, std::max(1, width() - 2 * margin), std::max(1, height() - top - margin));
}

void SCANN1::checkAndLookUp()
{
    if (m_fields->checkFields())
        lookUp();
}

// The one-page file wins; else pages 1, 2, ... while they follow each other, up to 99.
void SCANN1::lookUp()
{
    ShowHourglassPointer();
    Lead1->discardImage();
    const std::optional<DocumentImagePages> pages = FindDocumentImagePages(m_fields->key(), imageFormat());
    if (!pages) {
        ShowArrowPointer();
        Beep();
        ShowMessage(QStringLiteral("Il file non risulta registrato. Verificare il percorso."), MessageStyle::Exclamation,
                    QString());
        return;
    }
    m_settingPages = true;
    Spin2->setMaximum(pages->count);
    Spin2->setValue(1);
    m_settingPages = false;
    m_pagesSetUp = true;
    Label1->setText(QStringLiteral("1/") + QString::number(pages->count));
    if (showFile(pages->firstFile))
        ShowArrowPointer();
}

// The page's file is named from the fields as they are now.
void SCANN1::pageChanged(int page)
{
    if (!m_pagesSetUp || m_settingPages)
        return;
    ShowHourglassPointer();
    const QString file = DocumentImagePageFile(m_fields->key(), page, imageFormat());
    Label1->setText(QString::number(page) + u'/' + QString::number(Spin2->maximum()));
    if (showFile(file))
        ShowArrowPointer();
}

// Shows the file's picture and keeps it for the print. A file that can't be read leaves nothing
// shown, so that neither the screen nor the print passes another page off as this one.
bool SCANN1::showFile(const QString& path)
{
    if (!Lead1->loadImageFile(path)) {
        Lead1->discardImage();
        cannotRead();
        return false;
    }
    m_image1 = Lead1->image();
    return true;
}

// Any image file, from the folder field; a cancelled dialog or a file that can't be read changes
// nothing and says nothing.
void SCANN1::openFile()
{
    const QString pattern = u'*' + ImageExtension(imageFormat());
    FileDialogRequest request;
    request.filter = pattern + u'|' + pattern + QStringLiteral("|*.*|*.*");
    request.filterIndex = 1;
    request.initialFolder = m_fields->text1->text();
    request.flags = FileDialogFlags::HideReadOnly;
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    if (!answer)
        return;
    ShowHourglassPointer();
    if (Lead1->loadImageFile(answer->path))
        m_image1 = Lead1->image();
    ShowArrowPointer();
}

// The page as read from its file, at its natural size, straight to the printer: the zoom and the
// turns of the display don't reach the print.
void SCANN1::print()
{
    if (!Lead1->hasImage())
        return;
    m_printer.setPreviewMode(true);
    m_printer.setDocumentAction(PrintControl::ActionStartDocument);
    m_printer.placePicture(m_image1, PictureLeftTwips, PictureTopTwips);
    m_printer.setDocumentAction(PrintControl::ActionEndDocument);
    m_printer.setDocumentAction(PrintControl::ActionPrintAll);
}
