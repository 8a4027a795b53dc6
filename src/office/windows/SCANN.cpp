/*
 * Scans the pages of a document and writes each to its own image file. The constructor lays out
 * the controls, lists the scan sources and takes in a document handed over by another window. From
 * there acquire puts a scanned picture in the viewer, save checks the fields and writes that
 * picture, and stepPage moves on to the next page, the next document or the end. The current page
 * is held as text in the hidden text50, written by showPage and read back by currentPage.
 */
#include "office/windows/SCANN.h"

#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/controls/ImagingControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "office/images/DocumentImageSave.h"
#include "office/windows/SCANNFields.h"
#include "shell/windows/DocumentImageOffer.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace {

constexpr double Left = 120;
constexpr double Column = 3000;
constexpr double Field = 315;

// The text is read as UTF-8 because the messages hold accented letters, such as "è".
void complain(const char* text)
{
    Beep();
    ShowMessage(QString::fromUtf8(text), MessageStyle::Exclamation, QString());
}

} // namespace

SCANN::SCANN()
{
    Lead1 = MakeControlAt<ImagingControl>(this, "Lead1", {3360, 120, 6120, 6900});
    Label6 = MakeControlAt<QLabel>(this, "Label6", {Left, 120, Column, 240}, QStringLiteral("Twain device"));
    Combo1 = MakeControlAt<QComboBox>(this, "Combo1", {Left, 360, Column, Field});

    // Lead1 has to exist by now: the shared fields read its zoom for their label and connect their
    // buttons to it.
    fields = new DocumentImageFields(this, Lead1);
    PlaceInTwips(fields->Label2, {Left, 840, Column, 240});
    PlaceInTwips(fields->text1, {Left, 1080, 2040, Field});
    PlaceInTwips(fields->command11, {2220, 1060, 900, 360});
    PlaceInTwips(fields->Option1, {Left, 1560, 1400, 285});
    PlaceInTwips(fields->Option2, {1620, 1560, 1400, 285});
    PlaceInTwips(fields->Label5, {Left, 2040, 1200, 240});
    PlaceInTwips(fields->text2, {1620, 2000, 600, Field});
    PlaceInTwips(fields->Label3, {Left, 2460, 1200, 240});
    PlaceInTwips(fields->text3, {1620, 2420, 1500, Field});

    Label9 = MakeControlAt<QLabel>(this, "Label9", {Left, 2880, 1900, 240}, QStringLiteral("Numero pagine totali:"));
    Combo2 = MakeControlAt<QComboBox>(this, "Combo2", {2220, 2840, 900, Field});
    text50 = MakeControlAt<QLineEdit>(this, "text50", {Left, 3360, 600, Field});
    text50->hide();
    Label4 = MakeControlAt<QLabel>(this, "Label4", {Left, 3360, Column, 240});

    PlaceInTwips(fields->Label7, {Left, 3960, 600, 240});
    PlaceInTwips(fields->Label8, {720, 3960, 600, 240});
    PlaceInTwips(fields->CSSpin1, {1320, 3900, 540, 315});
    PlaceInTwips(fields->Command9, {2040, 3900, 1080, 375});

    Command13 = MakeControlAt<QPushButton>(this, "Command13", {Left, 4800, Column, 405}, QStringLiteral("Acq&uisisce"));
    Command12 = MakeControlAt<QPushButton>(this, "Command12", {Left, 5340, Column, 405}, QStringLiteral("&Registra"));
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {Left, 5880, Column, 405}, QStringLiteral("&Annulla"));
    connect(Command13, &QPushButton::clicked, this, &SCANN::acquire);
    connect(Command12, &QPushButton::clicked, this, &SCANN::save);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    applyDesign(FixedDialogDesign(QStringLiteral("Acquisizione immagine"), WindowPlace::Screen, {0, 0, 9600, 7140}));

    // The label is what the user sees; the name travels as the item's data and is what acquire
    // hands to the scanner.
    for (const ScanSource& source : CurrentScannerPort().sources())
        Combo1->addItem(source.label, source.name);
    // Entry 0 is one page, so stepPage goes back to a one-page document by choosing index 0.
    for (int pages = 1; pages <= 99; ++pages)
        Combo2->addItem(QString::number(pages));
    // Sets the page before a save can read it: an empty text50 would count as page 0.
    showPage(1);
    // The images folder as it is set: this platform has no drives to move it between.
    fields->text1->setText(ParameterArchive.Read.ImagesFolder);
    // A document handed over and not yet complete (its capture left before the last page) too.
    if (ImageCaptureRequested == 1)
        fields->takeHandOver();
}

int SCANN::currentPage() const
{
    return text50->text().toInt();
}

void SCANN::showPage(int page)
{
    text50->setText(QString::number(page));
    Label4->setText(QStringLiteral("Pagina ") + QString::number(page));
}

// The scan runs on a worker thread while this window keeps painting; what the user types or clicks
// meanwhile waits for the scan to end, as with a scan that holds the window.
ScanResult SCANN::scanInWorker(const QString& source)
{
    ScannerPort& port = CurrentScannerPort();
    ScanResult result;
    QEventLoop waiting;
    // The worker writes straight into this function's locals, so the function must not return
    // before the thread has ended.
    QThread* worker = QThread::create([&] { result = port.acquire(source); });
    // The loop belongs to this thread, so the signal is queued: a scan that ends before exec
    // starts still stops the loop.
    connect(worker, &QThread::finished, &waiting, &QEventLoop::quit);
    ShowHourglassPointer();
    worker->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The finished signal comes slightly before the thread is really over, and deleting a running
    // QThread aborts the program.
    worker->wait();
    delete worker;
    ShowArrowPointer();
    return result;
}

void SCANN::acquire()
{
    // An empty text means that the scanner layer listed no source.
    if (Combo1->currentText().isEmpty()) {
        complain("Non è stato trovato un device Twain");
        return;
    }
    const ScanResult scanned = scanInWorker(Combo1->currentData().toString());
    // After a failed scan the viewer keeps whatever picture it had.
    if (scanned.ok())
        Lead1->setImage(scanned.image);
    else
        ShowMessage(QStringLiteral("Si è verificato un errore nell'acquisizione dell'immagine"), MessageStyle::Exclamation,
                    QString());
    Command12->setFocus();
}

void SCANN::save()
{
    if (!Lead1->hasImage()) {
        complain("Non esiste l'immagine da registrare");
        return;
    }
    if (!fields->checkFields())
        return;
    if (!QFileInfo(fields->text1->text()).isDir()) {
        complain("Il percorso non esiste");
        return;
    }
    const int format = ParameterArchive.Read.DocumentImageFormat;
    const int totalPages = Combo2->currentText().toInt();
    const QString file = DocumentImageFile(fields->key(), currentPage(), totalPages, format);
    if (QFileInfo::exists(file)) {
        Beep();
        // Any answer but Yes leaves the picture and the page as they are, so the user can change
        // the number and save again.
        if (ShowMessage(QStringLiteral("Il file già esiste. Registrare lo stesso?"), MessageStyle::QuestionNo, QString()) !=
            MessageResult::Yes)
            return;
    }
    ShowHourglassPointer();
    const QString failure = SaveDocumentImage(Lead1->image(), file, format);
    ShowArrowPointer();
    // Returns before the picture is discarded, so a failed write can be tried again without
    // another scan.
    if (!failure.isEmpty()) {
        complain("Si è verificato un errore nella scrittura del file");
        return;
    }
    // With the picture gone, a second save is refused until the next scan, and one picture can't
    // be stored as two pages.
    Lead1->discardImage();
    stepPage(totalPages);
}

// With 3 pages in all, saving page 1 shows page 2, saving page 2 shows page 3, and saving page 3
// ends the document.
void SCANN::stepPage(int totalPages)
{
    if (totalPages == currentPage() && ImageCaptureRequested == 1) {
        // Cleared before closing, so that the next capture window doesn't take the same document
        // over again.
        ImageCaptureRequested = 0;
        close();
    } else if (totalPages == currentPage()) {
        // Only the page, the number and the page total start afresh; folder, side and register
        // stay for the next document.
        showPage(1);
        fields->text3->clear();
        Combo2->setCurrentIndex(0);
        fields->text3->setFocus();
    } else if (totalPages > currentPage()) {
        showPage(currentPage() + 1);
        Command13->setFocus();
    }
}
