#pragma once

#include "assets/DepreciationRun.h"
#include "core/windows/frame/ProgramWindow.h"

class EditField;
class ListControl;
class QLabel;
class QPushButton;

// "Ammortamento beni ammortizzabili": books the depreciation of a year for every asset, or for
// one category or class, after a preview of the rows it would book, showing the asset in work and
// how far the run is; the window closes after a run.
class AMMBENE : public ProgramWindow {
    Q_OBJECT
public:
    AMMBENE() : AMMBENE(DepreciationRunKind::Booking) {}

    void Preview();
    void Run();

protected:
    explicit AMMBENE(DepreciationRunKind kind);

private:
    DepreciationRunRequest request() const;

    DepreciationRunKind m_kind;
    EditField* text1;
    EditField* text2;
    EditField* text3;
    ListControl* List1;
    QLabel* Label5;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* command1;
};

// "Annullamento ammortamento beni ammortizzabili": the same window clearing the booking of a year.
class ANNAMM : public AMMBENE {
    Q_OBJECT
public:
    ANNAMM() : AMMBENE(DepreciationRunKind::Cancellation) {}
};
