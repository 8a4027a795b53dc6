#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AssetDescriptionField;
class BookFrameChecks;
class CheckBox;
class EditField;
class NumericEdit;
class OptionButton;
class QLabel;
class QPushButton;

// "Stampa schede beni ammortizzabili": the card of one asset, the cards of a category and class,
// or the cards of every asset with optional sheet numbers, previewed or printed. The window stays
// open for the next print.
class STABENE : public ProgramWindow {
    Q_OBJECT
public:
    STABENE();

    void print();

private:
    void buildControls();
    void chooseSingle();
    void chooseCategoryAndClass();
    void chooseAll();

    OptionButton* Option1;
    AssetDescriptionField* text17;
    OptionButton* Option2;
    QLabel* Label2;
    QLabel* Label3;
    EditField* text2;
    EditField* text3;
    OptionButton* Option3;
    CheckBox* Check40;
    CheckBox* Check3;
    CheckBox* Check4;
    NumericEdit* text10;
    CheckBox* Check5;
    CheckBox* Check1;
    QPushButton* command1;
    QPushButton* Command2;
    BookFrameChecks* m_frameChecks = nullptr;
};
