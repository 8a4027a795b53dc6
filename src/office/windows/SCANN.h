#pragma once

#include "core/imaging/ScannerPort.h"
#include "core/windows/frame/ProgramWindow.h"

class DocumentImageFields;
class ImagingControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Acquisizione immagine": scans the pages of a registered document one by one and saves each as
// an image file named after the document and the page. Opened after a registration (the document
// handed over) it closes once the last page is saved; opened from the menu it starts again with
// the next document.
class SCANN : public ProgramWindow {
    Q_OBJECT
public:
    SCANN();

private:
    void acquire();
    void save();
    // After a page is saved: the next page, the next document, or the end of the handed-over one.
    void stepPage(int totalPages);
    ScanResult scanInWorker(const QString& source);
    void showPage(int page);
    int currentPage() const;

    ScannerUse m_scanners;  // the scanner layer ends when the window goes
    QLabel* Label6;
    QComboBox* Combo1;     // sources
    DocumentImageFields* fields;
    QLabel* Label9;
    QComboBox* Combo2;     // total pages
    QLineEdit* text50;     // the current page, kept out of sight: the label shows it
    QLabel* Label4;        // "Pagina N"
    ImagingControl* Lead1;
    QPushButton* Command13;  // "Acq&uisisce"
    QPushButton* Command12;  // "&Registra"
    QPushButton* Command1;   // "&Annulla"
};
