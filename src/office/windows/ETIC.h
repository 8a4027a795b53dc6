#pragma once

#include "core/print/PrintControl.h"
#include "core/windows/frame/ProgramWindow.h"
#include "office/labels/LabelLayout.h"

#include <QStringList>

#include <array>
#include <vector>

class EditField;
class LongListControl;
class NumericEdit;
class OptionButton;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// "Etichette": sheets of labels with a free text, or with the addresses of chosen customers or
// suppliers, laid out, previewed on the tab "Anteprima" and printed with the window's own print
// control; layouts are saved to and opened from ".eti" files.
class ETIC : public ProgramWindow {
    Q_OBJECT
public:
    ETIC();

    // The layout as the window holds it now.
    LabelLayout layout() const;
    void showLayout(const LabelLayout& layout);

    // The address texts of the last address run (LabelTextTable).
    const std::vector<QString>& labelTexts() const { return m_labelTexts; }
    PrintControl& printControl() { return m_control; }

    void SaveLabelLayout();
    void LoadLabelLayout();
    void FillCustomerList();
    void FillSupplierList();

private:
    QWidget* buildLayoutTab();
    QWidget* buildNamesTab();
    void choosePaper(OptionButton* option);
    void chooseFont();
    void showFontCaption();
    void chooseManualSource();
    void chooseListSource(bool customers);
    void fillList(const QString& level);
    void selectAllOrNone();
    void print();
    void tabShown(int index);

    QTabWidget* TabPro1;
    NumericEdit* text1;
    NumericEdit* text2;
    NumericEdit* text3;
    NumericEdit* text4;
    NumericEdit* text5;
    NumericEdit* text6;
    NumericEdit* text25;
    NumericEdit* text7;
    OptionButton* Option8;
    OptionButton* Option9;
    OptionButton* Option10;
    OptionButton* Option11;
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option12;
    OptionButton* Option6;
    OptionButton* Option7;
    QPushButton* command1;
    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label13;
    std::array<EditField*, 5> testo{};
    QPushButton* Command2;
    QPushButton* Command3;
    LongListControl* List1;
    QPushButton* Command6;
    QPushButton* Command4;
    QPushButton* Command5;
    QLabel* Label39;

    PrintControl m_control;  // VSPrinter1
    PrintFont m_font = LabelLayout{}.font;
    std::vector<QString> m_labelTexts;
    QStringList m_names;  // the lines of List1, laid out as the list shows them
};
