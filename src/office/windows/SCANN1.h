#pragma once

#include "core/print/PrintControl.h"
#include "core/windows/frame/ProgramWindow.h"

#include <QImage>

class DocumentImageFields;
class ImagingControl;
class QLabel;
class QPushButton;
class SpinArrows;

// "Immagine": finds the stored pages of a purchase or sales document by the same file names the
// capture gives them, shows them page by page with zoom and quarter turns, opens any image file and
// prints the page as it was read. A child window of the main window; a document handed over (by
// the account cards) is looked up as soon as the window shows.
class SCANN1 : public ProgramWindow {
    Q_OBJECT
public:
    SCANN1();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkAndLookUp();
    void lookUp();
    void pageChanged(int page);
    bool showFile(const QString& path);
    void openFile();
    void print();

    DocumentImageFields* m_fields;
    ImagingControl* Lead1;
    QLabel* Label4;
    SpinArrows* Spin2;
    QLabel* Label1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* command4;
    QPushButton* Command1;
    QImage m_image1;      // Image1: the page as read from its file, which the print takes
    PrintControl m_printer;  // VSPrinter1

    bool m_lookUpOnShow = false;
    bool m_pagesSetUp = false;  // page changes count only once a lookup has set up the spinner
    bool m_settingPages = false;
};
