#pragma once

#include "core/records/TableRecords.h"
#include "core/windows/frame/ProgramWindow.h"

#include <array>

class EditField;
class ListControl;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Registrazione condizioni pagamento": the payment terms listed by description, a chosen term
// shown, new terms inserted and terms deleted. Two layouts of one window: REGPAG groups its
// options by button groups and shows a picture beside each group; REGPAG2 groups them in four
// frames and never takes the dialogs' background picture.
class REGPAG : public ProgramWindow {
    Q_OBJECT
public:
    enum class Layout { Pictures, Frames };
    explicit REGPAG(Layout layout);

private:
    void buildControls();
    QWidget* groupParent(int group, const char* frameName, const char* caption, const TwipsRect& place);
    void fillList();
    void showChosenTerm();
    void insertTerm();
    void deleteTerm();
    void atSight(bool selected);
    void descriptionOnly();
    void enableRules(bool enabled);
    void enableDatedRules(bool enabled);
    PaymentTermsRecord typedTerm() const;

    Layout m_layout;
    ListControl* List1;
    QLabel* Label1;
    EditField* text1;
    QRadioButton* tipord;
    QRadioButton* tiporb;
    std::array<QRadioButton*, 5> rate;     // rate0 .. rate4
    std::array<QRadioButton*, 5> salto;    // salto30 .. salto150
    std::array<QRadioButton*, 5> giorno;   // giornodf, giorno10, giorno15, giorno20, giornofm
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QCheckBox* Check4;
    QLabel* Label2;
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
