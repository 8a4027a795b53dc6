#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Formato pagina": paper size and margins, in centimetres, of the word processor's document. It
// takes the page from PageLayout and leaves it there on OK, with PaperSizeIndex.
class frmPageDlg : public ProgramDialog {
    Q_OBJECT
public:
    frmPageDlg();

private:
    void buildControls();
    void chooseSize(int index);
    void validate();
    void recognise();
    void confirm();

    QComboBox* cboPaperSize;
    QLineEdit* txtPaperWidth;
    QLineEdit* txtPaperHeight;
    QLineEdit* txtLeftMargin;
    QLineEdit* txtTopMargin;
    QLineEdit* txtRightMargin;
    QLineEdit* txtBottomMargin;
    QLabel* lblMeasurement[6];
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // The width or the height was typed since the size was last recognised.
    bool m_sizeTyped = false;
};
