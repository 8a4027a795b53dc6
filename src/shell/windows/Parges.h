#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <cstdint>

class ListControl;
class NumericEdit;
class EditField;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct ParametersShown;

// "Parametri di gestione": every setting of the program on six tabs, and whether this
// workstation keeps its books itself or on a server. "OK" stores them, applies them to the main
// window and the print values at once, and writes "rr"; "&Annulla" and the close box store nothing.
class Parges : public ProgramWindow {
    Q_OBJECT
public:
    Parges();

private:
    void buildEnvironmentTab(QWidget* page);
    void buildPrinterTab(QWidget* page);
    void buildAccountingTab(QWidget* page);
    void buildNetworkTab(QWidget* page);
    void buildSpreadsheetTab(QWidget* page);
    void buildImageTab(QWidget* page);
    void showSettings(const ParametersShown& shown);
    ParametersShown shownSettings() const;
    void showWorkstation();
    void updateNetworkPathControls();
    void showBackColour(std::int32_t colour);
    void chooseBackColour();
    void browseServerProgram();
    void browseSpreadsheetProgram();
    void browseImagesFolder();
    void save();

    QTabWidget* TabPro1;
    // "Ambiente"
    QButtonGroup* m_styles;
    QRadioButton* Option5;   // "Senza sfondo"
    QRadioButton* Option6;   // "Stile 1"
    QRadioButton* Option19;  // "Stile 2"
    QRadioButton* Option20;  // "Stile 3"
    QButtonGroup* m_notes;
    QRadioButton* Option3;   // "Notebook"
    QRadioButton* Option4;   // "Notecards"
    QCheckBox* Check1;
    QCheckBox* Check11;
    QCheckBox* Check21;
    QLabel* Label1;
    QLabel* Label22;         // the colour sample
    QPushButton* command8;
    QCheckBox* Check12;
    QCheckBox* Check4A;
    QCheckBox* Check80;
    QLabel* Label9;
    NumericEdit* text100;
    QLabel* Label36;
    NumericEdit* text800;
    // "Stampante"
    QLabel* Label6;
    QComboBox* Combo5;
    QButtonGroup* m_orientations;
    QRadioButton* Option10;  // "Orientamento verticale"
    QRadioButton* Option11;  // "Orientamento orizzontale"
    QLabel* Label41;
    NumericEdit* text802;
    QLabel* Label40;
    NumericEdit* text801;
    QLabel* Label5;
    NumericEdit* text51;
    QLabel* Label4;
    NumericEdit* text50;
    QLabel* Label10;
    ListControl* List3;
    QLabel* Label11;
    // "Contabile"
    QLabel* Label7;
    NumericEdit* text1;
    QCheckBox* Check28;
    // "Rete"
    QButtonGroup* m_workstations;
    QRadioButton* Option1;  // "Monoutente"
    QRadioButton* Option2;  // "Rete "
    QLabel* Label28;
    QLabel* Label29;         // the server program's path
    QPushButton* Command9;
    QLabel* Label2;
    // "Excel"
    QCheckBox* Check25;
    QLabel* Label39;
    QLabel* Label32;         // the spreadsheet program's path
    QPushButton* Command12;
    // "Immagine"
    QCheckBox* Check17;
    QCheckBox* Check18;
    QCheckBox* Check19;
    QButtonGroup* m_imageFormats;
    QRadioButton* Option7;   // "JPEG"
    QRadioButton* Option8;   // "BMP"
    QRadioButton* Option9;   // "TIF"
    QLabel* Label37;
    EditField* TEXT700;
    QPushButton* Command11;

    QPushButton* command1;
    QPushButton* Command2;

    std::int32_t m_backColour = 0;
    int m_lastDialogColour = 0;  // the colour dialog opens at the colour it last gave, black at first
};
