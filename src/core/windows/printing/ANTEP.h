#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <QRect>

#include <optional>

class PrintControl;
class PrintPreviewView;
class QLabel;
class QPushButton;
class SpinArrows;

// The print preview: shows the print control's finished document page by page, zooms it and prints
// it ("&Stampa", Enter), prints it on a chosen printer ("S&tampante") or closes ("&Annulla", Esc).
class ANTEP : public ProgramDialog {
    Q_OBJECT
public:
    explicit ANTEP(PrintControl& control, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void load();
    void fitPage();
    void fillMainArea();
    void showZoom();
    void showPageCount();
    void pageSpinChanged();
    void printDocument();
    void choosePrinterAndPrint();

    PrintControl& m_control;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    SpinArrows* Spin = nullptr;
    SpinArrows* Spin2 = nullptr;
    SpinArrows* Spin3 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* command3 = nullptr;
    PrintPreviewView* VSPrinter = nullptr;
    std::optional<QRect> m_mainArea;  // the window fills the main window's area
    QSize m_smallestSize;
};
